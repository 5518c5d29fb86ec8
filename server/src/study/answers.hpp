#pragma once
// Answering a lesson: the score, the level decision, the points, the
// track's counts, knowledge tracing of every concept measured, and each
// wrong answer kept as a review item. Sending the same answers again (a
// retried request) replays the result without awarding anything twice.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/clock.hpp"
#include "events/event_log.hpp"
#include "storage/sqlite.hpp"
#include "study/answer_input.hpp"
#include "study/lessons.hpp"

namespace tevra::study {

inline constexpr std::string_view kLessonPointsSource = "study_lesson";

// One change of the account's study, inside its write transaction.
struct StudyChange {
  storage::Connection& connection;
  events::Outbox& outbox;
  const std::string& user_id;
  const common::Clock& clock;
};

// The account's lesson; throws 404 for any other.
LessonRecord require_lesson(storage::Connection& connection, std::string_view user_id,
                            std::string_view lesson_id);

// {lesson, score {correct, total}, outcome, level_before, level_after,
//  level_label, exp_awarded, exp_result {leveled_up, new_level}} of an
// answered lesson.
nlohmann::json lesson_result_json(const LessonRecord& record);

// Throws 422 for answers that do not fit the lesson and 409 for a lesson
// already answered otherwise.
nlohmann::json answer_lesson(const StudyChange& change, std::string_view lesson_id,
                             const AnswerSubmission& submission);

}  // namespace tevra::study
