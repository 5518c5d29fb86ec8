#pragma once
// Review items: what an account keeps in long-term memory (a lesson's
// wrong answer, a saved flashcard), each scheduled for its next review.
// Every query is scoped to one account.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/sqlite.hpp"

namespace tevra::review {

inline constexpr std::string_view kQuiz = "quiz";
inline constexpr std::string_view kFlashcardFact = "flashcard_fact";
inline constexpr std::string_view kFlashcardRelation = "flashcard_relation";

inline constexpr std::string_view kFromLesson = "lesson";

struct NewReviewItem {
  std::string user_id;
  std::optional<std::string> track_id;
  std::string kind;        // kQuiz, kFlashcardFact or kFlashcardRelation
  // A quiz: {prompt, options, answer_index, explanation}; the answer stays on
  // the server until the item is graded. A flashcard: {front, back, hint}.
  nlohmann::json payload;
  std::string bloom;
  std::string concept_name;
  std::string source_kind;  // kFromLesson, ...
  std::string source_id;
  int source_position = 0;  // which question of the source
};

// A quiz item from one of a lesson's questions ({prompt, options,
// answer_index, explanation, bloom, concept}).
NewReviewItem quiz_from_lesson_question(std::string_view user_id, std::string_view track_id,
                                        std::string_view lesson_id, int question_index,
                                        const nlohmann::json& question);

// Stores the item, first due the day after today, and returns its id. The
// same question of the same source is kept once: adding it again (a retried
// submission) returns the id it already has.
std::string add_review_item(storage::Connection& connection, const NewReviewItem& item,
                            std::string_view today, std::string_view created_at);

// Moves one item of the account's count of items due per day from one day
// (none for a new item) to another.
void move_due_count(storage::Connection& connection, std::string_view user_id,
                    const std::optional<std::string>& from_day, std::string_view to_day);

struct ReviewItem {
  std::string id;
  std::optional<std::string> track_id;
  std::string kind;
  nlohmann::json payload;  // complete, answer included
  std::string bloom;
  std::string concept_name;
  std::optional<double> stability;
  std::optional<double> difficulty;
  int reps = 0;
  int lapses = 0;
  std::optional<std::string> last_review_day;
  std::string due_day;
};

std::optional<ReviewItem> find_review_item(storage::Connection& connection,
                                           std::string_view user_id, std::string_view item_id);

// Items due on or before the day, the longest overdue first.
std::vector<ReviewItem> due_review_items(storage::Connection& connection,
                                         std::string_view user_id, std::string_view day,
                                         int limit);

std::int64_t review_item_count(storage::Connection& connection, std::string_view user_id);
std::int64_t due_review_item_count(storage::Connection& connection, std::string_view user_id,
                                   std::string_view day);

// The item as the review session shows it before an answer: a quiz without
// its answer.
nlohmann::json review_item_json(const ReviewItem& item);

}  // namespace tevra::review
