#pragma once
// Lessons in storage, scoped to their track (whose owner the caller has
// already checked).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/sqlite.hpp"
#include "study/lesson_outcome.hpp"

namespace tevra::study {

struct NewLesson {
  std::string track_id;
  std::string user_id;
  std::string lesson_date;  // YYYY-MM-DD
  int level = 1;
  std::string engine;       // "local" or the model's name
  nlohmann::json written;   // {title, content_md, figuras, questions, ...} as checked
};

// Stores the lesson and returns its id.
std::string save_lesson(storage::Connection& connection, const NewLesson& lesson,
                        std::string_view created_at);

// The lesson waiting to be answered: the oldest unanswered one.
std::optional<nlohmann::json> pending_lesson(storage::Connection& connection,
                                             std::string_view track_id);

// The track's lessons, newest first.
std::vector<nlohmann::json> track_lessons(storage::Connection& connection,
                                          std::string_view track_id, int limit);

// One of the account's lessons with what answering it settled.
struct LessonRecord {
  nlohmann::json lesson;  // as the app reads it
  std::string track_id;
  int exp_awarded = 0;    // points credited for it, disputes included
  nlohmann::json exp_result;  // {leveled_up, new_level} of the account at the answer
};

// The account's lesson, or none (another account's lesson is not found).
std::optional<LessonRecord> find_lesson(storage::Connection& connection, std::string_view user_id,
                                        std::string_view lesson_id);

struct LessonAnswer {
  std::vector<int> answers;  // one per question, -1 when unanswered
  Score score;
  LevelDecision decision;
  int study_seconds = 0;
  int exp_awarded = 0;
  nlohmann::json exp_result;
  std::string answered_at;
};

void save_answer(storage::Connection& connection, std::string_view lesson_id,
                 const LessonAnswer& answer);

// A lesson scored again after a dispute: its questions (the disputed one
// marked), the new score, and the level decision and points when the
// dispute could still move them.
struct LessonRescore {
  nlohmann::json questions;
  Score score;
  std::optional<LevelDecision> decision;
  int exp_awarded = 0;
};

void save_rescore(storage::Connection& connection, std::string_view lesson_id,
                  const LessonRescore& rescore);

struct Dispute {
  int question_index = 0;
  std::string reason;
  bool level_moved = false;
};

void save_dispute(storage::Connection& connection, std::string_view lesson_id,
                  const Dispute& dispute, std::string_view created_at);

// The dispute of a question, when there is one.
std::optional<Dispute> find_dispute(storage::Connection& connection, std::string_view lesson_id,
                                    int question_index);

}  // namespace tevra::study
