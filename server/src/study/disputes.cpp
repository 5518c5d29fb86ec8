/*
 * Handles a dispute of one question in an answered lesson. dispute_question checks that the lesson
 * is answered and the index is inside it, and returns the earlier result if this question was
 * already disputed. Otherwise it marks a copy of the questions disputed and scores the lesson with
 * and without that mark. Only while this is still the track's last answered lesson does it take
 * the level decision again and credit any gain in points. It then saves the rescore and the
 * dispute, updates the track counts, queues events and reads the lesson again for the reply.
 */
#include "study/disputes.hpp"

#include "game/progress.hpp"
#include "http/api_error.hpp"
#include "http/json_fields.hpp"
#include "study/lesson_outcome.hpp"
#include "study/levels.hpp"
#include "study/texts.hpp"
#include "study/tracks.hpp"

namespace tevra::study {

namespace {

constexpr std::string_view kStudyEvent = "STUDY";

// Reads answers without a type check; it is only called after answered_at has been checked.
std::vector<int> lesson_answers(const nlohmann::json& lesson) {
  std::vector<int> answers;
  for (const auto& answer : lesson["answers"]) answers.push_back(answer.get<int>());
  return answers;
}

nlohmann::json dispute_result(const LessonRecord& record, bool level_moved, int exp_extra) {
  nlohmann::json result = lesson_result_json(record);
  result["level_moved"] = level_moved;
  // A repeated dispute passes 0, so its reply carries no exp_extra.
  if (exp_extra > 0) result["exp_extra"] = exp_extra;
  return result;
}

}  // namespace

nlohmann::json dispute_question(const StudyChange& change, std::string_view lesson_id,
                                const DisputeInput& input) {
  LessonRecord record = require_lesson(change.connection, change.user_id, lesson_id);
  if (record.lesson["answered_at"].is_null()) throw http::ApiError(409, texts::kAnswerBeforeDispute);
  // questions is a copy, so record.lesson still holds the undisputed questions that the before
  // score at 586 uses.
  nlohmann::json questions = record.lesson["questions"];
  if (input.index < 0 || static_cast<std::size_t>(input.index) >= questions.size()) {
    throw http::ApiError::invalid({http::value_issue("index", texts::kNoSuchQuestion)});
  }
  // A repeat of the same index writes nothing, awards nothing, queues no event and reports the
  // level_moved stored the first time.
  if (auto earlier = find_dispute(change.connection, lesson_id, input.index)) {
    return dispute_result(record, earlier->level_moved, 0);
  }

  std::vector<int> answers = lesson_answers(record.lesson);
  nlohmann::json& question = questions[static_cast<std::size_t>(input.index)];
  bool was_right = answered_right(question, answers[static_cast<std::size_t>(input.index)]);
  // When the flag was already set, the track counts at 611 are left alone so that the question is
  // not counted twice.
  bool already_out = question.value("disputed", false);
  question["disputed"] = true;

  int level = record.lesson["level"].get<int>();
  Score before = score_answers(record.lesson["questions"], answers);
  Score after = score_answers(questions, answers);
  // The decision is taken again from the lesson's own level only when this lesson is the track's
  // last answered one; otherwise decision stays empty and only the score is saved.
  bool level_moved = last_answered_lesson(change.connection, record.track_id) == lesson_id;
  std::optional<LevelDecision> decision;
  int exp_extra = 0;
  if (level_moved) {
    decision = decide_level(level, after);
    // Only a positive difference is credited, so a dispute never takes points back: with 10 points
    // before and 14 after, 4 are awarded.
    int extra_points = lesson_points(level, after) - lesson_points(level, before);
    if (extra_points > 0) {
      exp_extra = game::award_exp(change.connection, change.outbox, change.user_id,
                                  {.source = kLessonPointsSource,
                                   .source_detail = std::string(texts::kDisputePointsDetail) + " " +
                                                    record.lesson["title"].get<std::string>(),
                                   .base_amount = extra_points},
                                  change.clock.now());
    }
  }

  save_rescore(change.connection, lesson_id,
               {.questions = questions,
                .score = after,
                .decision = decision,
                .exp_awarded = record.exp_awarded + exp_extra});
  save_dispute(change.connection, lesson_id, {input.index, input.reason, level_moved},
               change.clock.iso_now());
  if (!already_out) {
    count_disputed_question(change.connection, record.track_id, was_right,
                            decision ? std::optional<int>(decision->level_after) : std::nullopt);
  }

  // The level the lesson last left the track at, so an event is queued only when the new decision
  // changes it: lesson level 3, stored level_after 3 and a new decision of 4 queue LEVEL_UP from 3
  // to 4.
  int level_before_dispute = record.lesson["level_after"].is_number_integer()
                                 ? record.lesson["level_after"].get<int>()
                                 : level;
  change.outbox.add(std::string(kStudyEvent), "QUESTION_DISPUTED",
                    {{"track_id", record.track_id},
                     {"lesson_id", lesson_id},
                     {"index", input.index},
                     {"correct", after.correct},
                     {"total", after.total},
                     {"level_moved", level_moved}});
  if (decision && decision->level_after != level_before_dispute) {
    bool up = decision->level_after > level_before_dispute;
    nlohmann::json metadata{{"track_id", record.track_id},
                            {"from", level_before_dispute},
                            {"to", decision->level_after}};
    if (up) metadata["label"] = level_label(decision->level_after);
    change.outbox.add(std::string(kStudyEvent), up ? "LEVEL_UP" : "LEVEL_DOWN", std::move(metadata));
  }
  // Read again so the reply reflects save_rescore.
  record = require_lesson(change.connection, change.user_id, lesson_id);
  return dispute_result(record, level_moved, exp_extra);
}

}  // namespace tevra::study
