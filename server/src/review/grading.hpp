#pragma once
// Grading one review item: a flashcard takes the grade the user gives, a
// quiz is corrected here (right counts as "Bom", wrong as "Errei"). The
// grade moves the item's memory, sets its next review day and, while the
// day's review points last, earns a point.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "events/event_log.hpp"
#include "review/items.hpp"
#include "storage/sqlite.hpp"

namespace tevra::review {

// Review points one account can earn in a day, one per item graded.
inline constexpr int kDailyReviewPoints = 30;
inline constexpr int kPointsPerItem = 1;
inline constexpr std::string_view kReviewPointsSource = "review_item";

// What the user answered: a flashcard's grade or a quiz's option index.
struct ReviewAnswer {
  bool is_choice = false;
  int value = 0;
};

// The answer in a grading body ({nota} or {choice}); 422 when neither fits.
ReviewAnswer read_review_answer(const nlohmann::json& body);

struct GradeOutcome {
  ReviewItem item;            // as it stood before the grade
  std::optional<bool> correct;  // quizzes only
  int grade = 0;
  int exp_awarded = 0;
  int interval_days = 0;
};

// Grades the item on the day; 422 for a choice out of the quiz's options or
// a grade outside 1 to 4.
GradeOutcome grade_review_item(storage::Connection& connection, events::Outbox& outbox,
                               std::string_view user_id, const ReviewItem& item,
                               const ReviewAnswer& answer, std::string_view today,
                               std::int64_t now);

nlohmann::json grade_outcome_json(const GradeOutcome& outcome);

// Review points still to earn today.
int review_points_left(storage::Connection& connection, std::string_view user_id,
                       std::string_view today);

}  // namespace tevra::review
