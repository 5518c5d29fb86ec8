#pragma once
// Reading what the app sends to answer a lesson and to dispute one of its
// questions.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tevra::study {

// Active study time is counted on the device and capped there at 12 hours;
// a longer claim is kept at the cap.
inline constexpr int kMaxStudySeconds = 43200;
inline constexpr std::size_t kMaxDisputeReason = 2000;

struct AnswerSubmission {
  std::vector<int> answers;  // one per question: an option, or -1 when unanswered
  int study_seconds = 0;
};

// Throws 422 for a body that is not {answers: [integer], study_seconds:
// integer} or whose study time is negative.
AnswerSubmission read_answer_submission(const nlohmann::json& body);

// Throws 422 unless there is one answer per question, each -1 or one of the
// question's options.
void check_answers_fit(const AnswerSubmission& submission, const nlohmann::json& questions);

struct DisputeInput {
  int index = 0;
  std::string reason;  // trimmed, may be empty
};

// Throws 422 for a body that is not {index: integer, reason?: text} or a
// reason that is too long. The index is checked against the lesson later.
DisputeInput read_dispute(const nlohmann::json& body);

}  // namespace tevra::study
