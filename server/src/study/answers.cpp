/*
 * Applies a set of answers to a stored lesson and builds the result JSON that disputes reuse.
 * answer_lesson loads the account's lesson and checks that the answers fit it. If the lesson
 * already has answered_at, it replays the stored result for identical answers and throws 409 for
 * any others. Otherwise it scores, decides the level, awards points, saves the answer, updates the
 * track's counts, traces knowledge and files review items, then queues outbox events. Every write
 * goes through the single connection in the caller's StudyChange, and the reply is read back from
 * the database.
 */
#include "study/answers.hpp"

#include "game/profile_store.hpp"
#include "game/progress.hpp"
#include "http/api_error.hpp"
#include "review/items.hpp"
#include "study/knowledge.hpp"
#include "study/lesson_outcome.hpp"
#include "study/levels.hpp"
#include "study/texts.hpp"
#include "study/tracks.hpp"

namespace tevra::study {

namespace {

constexpr std::string_view kStudyEvent = "STUDY";

// A missing or non-array answers field gives an empty list.
std::vector<int> stored_answers(const nlohmann::json& lesson) {
  std::vector<int> answers;
  if (lesson["answers"].is_array()) {
    for (const auto& answer : lesson["answers"]) answers.push_back(answer.get<int>());
  }
  return answers;
}

// Each measured concept learns from its question; each wrong answer to a
// question that stands comes back in review.
void learn_from_answers(const StudyChange& change, const LessonRecord& record,
                        const std::vector<int>& answers) {
  const nlohmann::json& questions = record.lesson["questions"];
  const std::string& lesson_id = record.lesson["id"].get_ref<const std::string&>();
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const nlohmann::json& question = questions[i];
    // A disputed question is skipped for both knowledge tracing and review; a question with no
    // concept can still become a review item when answered wrong.
    if (question.value("disputed", false)) continue;
    // answers[i] relies on check_answers_fit having required exactly one answer per question.
    bool right = answered_right(question, answers[i]);
    std::string concept_name = question.value("concept", "");
    if (!concept_name.empty()) {
      record_answer(change.connection, change.user_id, record.track_id, concept_name, right);
    }
    if (!right) {
      review::add_review_item(change.connection,
                              review::quiz_from_lesson_question(change.user_id, record.track_id,
                                                                lesson_id, static_cast<int>(i),
                                                                question),
                              change.clock.today(), change.clock.iso_now());
    }
  }
}

// Only a change of level queues an event, and only a rise carries the level's label.
void add_level_event(events::Outbox& outbox, const Track& track, LevelDecision decision) {
  if (decision.outcome == Outcome::level_up) {
    outbox.add(std::string(kStudyEvent), "LEVEL_UP",
               {{"track_id", track.id},
                {"from", track.level},
                {"to", decision.level_after},
                {"label", level_label(decision.level_after)}});
  } else if (decision.outcome == Outcome::level_down) {
    outbox.add(std::string(kStudyEvent), "LEVEL_DOWN",
               {{"track_id", track.id}, {"from", track.level}, {"to", decision.level_after}});
  }
}

}  // namespace

LessonRecord require_lesson(storage::Connection& connection, std::string_view user_id,
                            std::string_view lesson_id) {
  auto record = find_lesson(connection, user_id, lesson_id);
  if (!record) throw http::ApiError(404, texts::kLessonNotFound);
  return *std::move(record);
}

nlohmann::json lesson_result_json(const LessonRecord& record) {
  const nlohmann::json& lesson = record.lesson;
  // When level_after is not an integer the lesson's own level stands in, so a level 3 lesson with
  // a null level_after reports 3.
  int level_after = lesson["level_after"].is_number_integer() ? lesson["level_after"].get<int>()
                                                              : lesson["level"].get<int>();
  return {{"lesson", lesson},
          {"score", {{"correct", lesson.value("score_correct", 0)},
                     {"total", lesson.value("score_total", 0)}}},
          {"outcome", lesson["outcome"]},
          {"level_before", lesson["level"]},
          {"level_after", level_after},
          {"level_label", level_label(level_after)},
          {"exp_awarded", record.exp_awarded},
          {"exp_result", record.exp_result}};
}

nlohmann::json answer_lesson(const StudyChange& change, std::string_view lesson_id,
                             const AnswerSubmission& submission) {
  LessonRecord record = require_lesson(change.connection, change.user_id, lesson_id);
  const nlohmann::json& questions = record.lesson["questions"];
  check_answers_fit(submission, questions);
  // This check runs after check_answers_fit, so a malformed retry still gets 422. Identical
  // answers return the saved result without scoring or awarding again.
  if (!record.lesson["answered_at"].is_null()) {
    if (stored_answers(record.lesson) != submission.answers) {
      throw http::ApiError(409, texts::kAlreadyAnswered);
    }
    return lesson_result_json(record);
  }

  auto track = find_track(change.connection, change.user_id, record.track_id);
  // A missing track gives the same 404 as a missing lesson.
  if (!track) throw http::ApiError(404, texts::kLessonNotFound);
  int level = record.lesson["level"].get<int>();
  Score score = score_answers(questions, submission.answers);
  LevelDecision decision = decide_level(level, score);

  std::int64_t now = change.clock.now();
  // The profile is loaded before and after award_exp to see whether the award lifted the account
  // level: level 4 before and 5 after stores leveled_up true and new_level 5.
  int account_level = game::load_profile(change.connection, change.user_id, now).level();
  int awarded = game::award_exp(
      change.connection, change.outbox, change.user_id,
      {.source = kLessonPointsSource,
       .source_detail = std::string(texts::kLessonPointsDetail) + " " +
                        record.lesson["title"].get<std::string>(),
       .base_amount = lesson_points(level, score)},
      now);
  int new_account_level = game::load_profile(change.connection, change.user_id, now).level();

  // Saving answered_at here is what sends a retried request down the replay path above.
  save_answer(change.connection, lesson_id,
              {.answers = submission.answers,
               .score = score,
               .decision = decision,
               .study_seconds = submission.study_seconds,
               .exp_awarded = awarded,
               .exp_result = {{"leveled_up", new_account_level > account_level},
                              {"new_level", new_account_level}},
               .answered_at = change.clock.iso_now()});
  count_answered_lesson(change.connection, *track,
                        {.lesson_id = std::string(lesson_id),
                         .day = change.clock.today(),
                         .level_after = decision.level_after,
                         .correct = score.correct,
                         .total = score.total});
  // record.lesson is still the copy loaded before save_answer; only its questions and their
  // disputed flags are read here.
  learn_from_answers(change, record, submission.answers);

  change.outbox.add(std::string(kStudyEvent), "LESSON_ANSWERED",
                    {{"track_id", track->id},
                     {"lesson_id", lesson_id},
                     {"correct", score.correct},
                     {"total", score.total},
                     {"outcome", outcome_name(decision.outcome)}});
  add_level_event(change.outbox, *track, decision);
  // The lesson is read again so the reply shows the fields save_answer just stored, not the stale
  // copy in record.
  return lesson_result_json(require_lesson(change.connection, change.user_id, lesson_id));
}

}  // namespace tevra::study
