#pragma once
// Lessons in storage, scoped to their track (whose owner the caller has
// already checked).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/sqlite.hpp"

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

}  // namespace tevra::study
