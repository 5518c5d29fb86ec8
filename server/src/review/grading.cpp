/*
 * Turns a review request into a grade and records it. read_review_answer parses the body into a
 * grade or an option index. grade_review_item checks that answer against the item's kind, runs
 * schedule_review, writes the new memory and due day, moves the per-day due count, awards points
 * under a daily cap and logs the grade. grade_outcome_json then reveals the quiz answer in the
 * response. The daily cap is read back from review_grades, so the grade row written at the end of
 * each grading is what later gradings count against.
 */
#include "review/grading.hpp"

#include <algorithm>

#include "common/dates.hpp"
#include "game/progress.hpp"
#include "http/api_error.hpp"
#include "http/json_fields.hpp"
#include "review/fsrs.hpp"
#include "review/texts.hpp"

namespace tevra::review {

namespace {

// Only JSON integers count; values such as 3.0 or "3" are refused.
bool is_whole_number(const nlohmann::json& value) {
  return value.is_number_integer() || value.is_number_unsigned();
}

// Whole numbers far outside any grade or option are refused the same way as
// small wrong ones, without overflowing on the way.
int clamped_int(const nlohmann::json& value) {
  // Large unsigned values are capped at 1000, so 2^63 becomes 1000. Signed values are clamped to
  // -1000..1000 before narrowing to int.
  if (value.is_number_unsigned()) return static_cast<int>(std::min<std::uint64_t>(value.get<std::uint64_t>(), 1000));
  return static_cast<int>(std::clamp<std::int64_t>(value.get<std::int64_t>(), -1000, 1000));
}

int quiz_answer_index(const ReviewItem& item) {
  // A missing or non-integer answer_index yields -1. No accepted choice equals -1, so such a quiz
  // can never be answered correctly.
  const auto& answer = item.payload.value("answer_index", nlohmann::json());
  return is_whole_number(answer) ? clamped_int(answer) : -1;
}

std::size_t quiz_option_count(const ReviewItem& item) {
  const auto& options = item.payload.value("options", nlohmann::json());
  // With no options array the quiz has zero options, so every choice for it is refused.
  return options.is_array() ? options.size() : 0;
}

// Sums the points logged in review_grades for this account and day; with no rows, COALESCE gives
// 0.
int earned_today(storage::Connection& connection, std::string_view user_id,
                 std::string_view today) {
  auto query = connection.prepare(
      "SELECT COALESCE(SUM(exp_awarded), 0) FROM review_grades WHERE user_id = ? AND day = ?");
  query.bind_all(user_id, today);
  query.step();
  return static_cast<int>(query.column_int(0));
}

}  // namespace

ReviewAnswer read_review_answer(const nlohmann::json& body) {
  bool has_grade = body.is_object() && body.contains("nota");
  bool has_choice = body.is_object() && body.contains("choice");
  // Exactly one of nota and choice must be present. Both, neither, or a body that is not an object
  // is refused.
  if (has_grade == has_choice) {
    throw http::ApiError::invalid({http::value_issue("nota", texts::kGradeOrChoice)});
  }
  const char* member = has_grade ? "nota" : "choice";
  const auto& value = body[member];
  if (!is_whole_number(value)) {
    throw http::ApiError::invalid(
        {http::value_issue(member, has_grade ? texts::kBadGrade : texts::kBadChoice)});
  }
  // The value is only range-limited here. Whether it is a valid grade or option is checked in
  // grade_review_item, where the item's kind is known.
  return {.is_choice = has_choice, .value = clamped_int(value)};
}

GradeOutcome grade_review_item(storage::Connection& connection, events::Outbox& outbox,
                               std::string_view user_id, const ReviewItem& item,
                               const ReviewAnswer& answer, std::string_view today,
                               std::int64_t now) {
  GradeOutcome outcome;
  outcome.item = item;
  bool is_quiz = item.kind == kQuiz;
  // A quiz must be answered with choice and a flashcard with nota.
  if (is_quiz != answer.is_choice) {
    throw http::ApiError::invalid({http::value_issue(is_quiz ? "choice" : "nota",
                                                     texts::kGradeOrChoice)});
  }
  if (is_quiz) {
    // The negative check comes first, so the size_t cast never sees a negative value. For example,
    // with 4 options, choices 0 to 3 pass.
    if (answer.value < 0 || static_cast<std::size_t>(answer.value) >= quiz_option_count(item)) {
      throw http::ApiError::invalid({http::value_issue("choice", texts::kBadChoice)});
    }
    outcome.correct = answer.value == quiz_answer_index(item);
    // A quiz only ever yields Bom or Errei, never Difícil or Fácil.
    outcome.grade = *outcome.correct ? kGood : kAgain;
  } else {
    if (!is_grade(answer.value)) {
      throw http::ApiError::invalid({http::value_issue("nota", texts::kBadGrade)});
    }
    outcome.grade = answer.value;
  }

  std::optional<MemoryState> memory;
  int elapsed_days = 0;
  // All three fields must be set for the item to count as reviewed before; otherwise it is
  // scheduled as new.
  if (item.stability && item.difficulty && item.last_review_day) {
    memory = MemoryState{*item.stability, *item.difficulty};
    // Clamped at zero, so a last review day later than today cannot make the elapsed days
    // negative.
    elapsed_days = static_cast<int>(std::max<std::int64_t>(
        0, common::days_since_epoch(today) - common::days_since_epoch(*item.last_review_day)));
  }
  Scheduled next = schedule_review(memory, elapsed_days, outcome.grade);
  outcome.interval_days = next.interval_days;
  // Forgetting an item already learnt is a lapse; failing it the first time
  // is where it starts.
  bool lapsed = memory.has_value() && outcome.grade == kAgain;

  std::string due_day = common::add_days(today, next.interval_days);
  connection
      .prepare(
          "UPDATE review_items SET stability = ?, difficulty = ?, reps = reps + 1, "
          "lapses = lapses + ?, last_review_day = ?, due_day = ? WHERE id = ? AND user_id = ?")
      .bind_all(next.memory.stability, next.memory.difficulty, lapsed ? 1 : 0, today, due_day,
                item.id, user_id)
      .run();
  // item.due_day is the value read before the UPDATE above, so the count moves from the old due
  // day to the new one.
  move_due_count(connection, user_id, item.due_day, due_day);

  // With 29 points earned today, min(1, max(0, 30 - 29)) gives 1. At 30 or more it gives 0 and no
  // award is made. The sum is read before this grade's row is inserted.
  int points = std::min(kPointsPerItem,
                        std::max(0, kDailyReviewPoints - earned_today(connection, user_id, today)));
  if (points > 0) {
    // exp_awarded holds whatever award_exp returns; it stays 0 when no points are left.
    outcome.exp_awarded = game::award_exp(
        connection, outbox, user_id,
        {.source = kReviewPointsSource,
         .source_detail = std::string(texts::kReviewPointsDetail),
         .base_amount = points},
        now);
  }
  // Logged even when nothing is awarded (exp_awarded 0), so earned_today sums only what was
  // actually given.
  connection
      .prepare(
          "INSERT INTO review_grades (item_id, user_id, day, grade, exp_awarded, interval_days, "
          "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)")
      .bind_all(item.id, user_id, today, outcome.grade, outcome.exp_awarded, next.interval_days,
                common::iso_utc(now))
      .run();
  return outcome;
}

nlohmann::json grade_outcome_json(const GradeOutcome& outcome) {
  nlohmann::json item = review_item_json(outcome.item);
  if (outcome.item.kind == kQuiz) {
    // Only after grading does the response carry the quiz's answer index and explanation, which
    // review_item_json leaves out.
    item["payload"]["answer_index"] = quiz_answer_index(outcome.item);
    item["payload"]["explanation"] = outcome.item.payload.value("explanation", "");
  }
  nlohmann::json answer = {{"nota", outcome.grade},
                           {"exp_awarded", outcome.exp_awarded},
                           {"intervalo_dias", outcome.interval_days},
                           {"item", std::move(item)}};
  // correct is set only for quizzes, so flashcard answers have no such member.
  if (outcome.correct) answer["correct"] = *outcome.correct;
  return answer;
}

int review_points_left(storage::Connection& connection, std::string_view user_id,
                       std::string_view today) {
  // Same sum and cap as the award in grade_review_item, so the figure shown matches what the next
  // grade can earn.
  return std::max(0, kDailyReviewPoints - earned_today(connection, user_id, today));
}

}  // namespace tevra::review
