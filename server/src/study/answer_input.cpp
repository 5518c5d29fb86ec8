/*
 * Turns the JSON bodies of the answer and dispute requests into AnswerSubmission and DisputeInput,
 * throwing a 422 ApiError with validation issues when the shape or a value is wrong.
 * read_answer_submission checks the shape, then checks each answer against the global option
 * bound, which is all it can do before a lesson is loaded. check_answers_fit repeats the range
 * check against that lesson's own questions once the caller has the lesson. read_dispute only
 * folds the index into a non-negative int or -1 and leaves the bounds check to the lesson.
 */
#include "study/answer_input.hpp"

#include <array>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/text.hpp"
#include "http/api_error.hpp"
#include "http/json_fields.hpp"
#include "study/lesson_schema.hpp"
#include "study/texts.hpp"

namespace tevra::study {

namespace {

using http::Field;
using http::JsonKind;

constexpr std::array kAnswerFields{
    Field{"answers", JsonKind::list},
    Field{"study_seconds", JsonKind::integer},
};

// The false on reason marks it as the one optional field, which is why read_dispute asks contains
// before reading it.
constexpr std::array kDisputeFields{
    Field{"index", JsonKind::integer},
    Field{"reason", JsonKind::text, false},
};

// Points the issue at body.answers[index] so the client can tell which answer failed.
http::ValidationIssue answer_issue(std::size_t index, std::string_view message) {
  return {{"body", "answers", index}, std::string(message), "value_error"};
}

// A JSON integer that fits in 64 signed bits (the parser keeps non-negative
// numbers unsigned), or none.
std::optional<std::int64_t> small_integer(const nlohmann::json& value) {
  // Floats and non-numbers give none; an unsigned value above the int64 maximum, such as 2^63,
  // also gives none instead of wrapping to a negative.
  if (!value.is_number_integer()) return std::nullopt;
  if (!value.is_number_unsigned()) return value.get<std::int64_t>();
  auto unsigned_value = value.get<std::uint64_t>();
  if (unsigned_value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(unsigned_value);
}

// Seconds as sent, with a claim beyond the cap (even beyond 64 bits) kept at
// the cap.
int read_study_seconds(const nlohmann::json& value) {
  // An unsigned value is capped while still unsigned, so 2^64-1 becomes kMaxStudySeconds instead
  // of wrapping when converted to int64; only negative values reach the signed branch.
  if (value.is_number_unsigned()) {
    return static_cast<int>(std::min<std::uint64_t>(value.get<std::uint64_t>(), kMaxStudySeconds));
  }
  auto seconds = value.get<std::int64_t>();
  if (seconds < 0) {
    throw http::ApiError::invalid({http::value_issue("study_seconds", texts::kStudySecondsNegative)});
  }
  return static_cast<int>(std::min<std::int64_t>(seconds, kMaxStudySeconds));
}

}  // namespace

AnswerSubmission read_answer_submission(const nlohmann::json& body) {
  http::require_shape(body, kAnswerFields);
  const nlohmann::json& answers = body["answers"];
  // The count is checked before the loop, so an oversized list is rejected without walking it.
  if (answers.size() > kMaxQuestions) {
    throw http::ApiError::invalid({http::value_issue("answers", texts::kAnswerCount)});
  }
  AnswerSubmission submission;
  std::vector<http::ValidationIssue> issues;
  // Every element is checked before anything is thrown, so one 422 lists all bad answers: [0, 1.5,
  // -2] reports index 1 as not an integer and index 2 as not an option.
  for (std::size_t i = 0; i < answers.size(); ++i) {
    auto answer = small_integer(answers[i]);
    if (!answer) {
      issues.push_back(answer_issue(i, texts::kAnswerNotInteger));
    } else if (*answer < -1 || *answer >= static_cast<std::int64_t>(kMaxOptions)) {
      issues.push_back(answer_issue(i, texts::kAnswerNotOption));
    } else {
      submission.answers.push_back(static_cast<int>(*answer));
    }
  }
  if (!issues.empty()) throw http::ApiError::invalid(issues);
  // Study time is read only after every answer has passed.
  submission.study_seconds = read_study_seconds(body["study_seconds"]);
  return submission;
}

void check_answers_fit(const AnswerSubmission& submission, const nlohmann::json& questions) {
  // A question with no options array counts as having zero options, so only -1 fits it.
  if (submission.answers.size() != questions.size()) {
    throw http::ApiError::invalid({http::value_issue("answers", texts::kAnswerCount)});
  }
  std::vector<http::ValidationIssue> issues;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    int answer = submission.answers[i];
    auto options = static_cast<int>(questions[i].value("options", nlohmann::json::array()).size());
    if (answer < -1 || answer >= options) issues.push_back(answer_issue(i, texts::kAnswerNotOption));
  }
  if (!issues.empty()) throw http::ApiError::invalid(issues);
}

DisputeInput read_dispute(const nlohmann::json& body) {
  http::require_shape(body, kDisputeFields);
  DisputeInput input;
  // Far out of range is as wrong as one past the end; the lesson judges both.
  auto index = small_integer(body["index"]);
  input.index = index && *index >= 0 && *index < std::numeric_limits<int>::max()
                    ? static_cast<int>(*index)
                    : -1;
  // The reason is trimmed before its length is measured, so surrounding whitespace never counts
  // toward kMaxDisputeReason.
  if (body.contains("reason")) input.reason = std::string(common::trim(body["reason"].get<std::string>()));
  if (common::utf8_length(input.reason) > kMaxDisputeReason) {
    throw http::ApiError::invalid({http::value_issue("reason", texts::kDisputeReasonTooLong)});
  }
  return input;
}

}  // namespace tevra::study
