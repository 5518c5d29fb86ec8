#include "study/lessons.hpp"

#include "common/ids.hpp"

namespace tevra::study {

namespace {

constexpr std::string_view kLessonColumns =
    "id, title, level, level_after, lesson_date, content_md, figures, questions, answers, "
    "answered_at, score_correct, score_total, outcome, study_seconds";

nlohmann::json json_column(const storage::Statement& row, int column) {
  if (row.column_is_null(column)) return nullptr;
  auto value = nlohmann::json::parse(row.column_text(column), nullptr, false);
  return value.is_discarded() ? nlohmann::json() : value;
}

nlohmann::json optional_int(const storage::Statement& row, int column) {
  return row.column_is_null(column) ? nlohmann::json() : nlohmann::json(row.column_int(column));
}

nlohmann::json optional_text(const storage::Statement& row, int column) {
  return row.column_is_null(column) ? nlohmann::json() : nlohmann::json(row.column_text(column));
}

nlohmann::json lesson_from_row(const storage::Statement& row) {
  nlohmann::json questions = json_column(row, 7);
  for (auto& question : questions) {
    if (!question.contains("disputed")) question["disputed"] = false;
  }
  return {{"id", row.column_text(0)},
          {"title", row.column_text(1)},
          {"level", row.column_int(2)},
          {"level_after", optional_int(row, 3)},
          {"lesson_date", row.column_text(4)},
          {"content_md", row.column_text(5)},
          {"figuras", json_column(row, 6)},
          {"questions", std::move(questions)},
          {"answers", json_column(row, 8)},
          {"answered_at", optional_text(row, 9)},
          {"score_correct", optional_int(row, 10)},
          {"score_total", optional_int(row, 11)},
          {"outcome", optional_text(row, 12)},
          {"study_seconds", optional_int(row, 13)}};
}

}  // namespace

std::string save_lesson(storage::Connection& connection, const NewLesson& lesson,
                        std::string_view created_at) {
  std::string id = common::random_uuid();
  connection
      .prepare(
          "INSERT INTO study_lessons (id, track_id, user_id, lesson_date, title, level, "
          "content_md, figures, questions, engine, created_at) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bind_all(id, lesson.track_id, lesson.user_id, lesson.lesson_date,
                lesson.written["title"].get<std::string>(), lesson.level,
                lesson.written["content_md"].get<std::string>(),
                lesson.written.value("figuras", nlohmann::json::array()).dump(),
                lesson.written["questions"].dump(), lesson.engine, created_at)
      .run();
  return id;
}

std::optional<nlohmann::json> pending_lesson(storage::Connection& connection,
                                             std::string_view track_id) {
  auto query = connection.prepare("SELECT " + std::string(kLessonColumns) +
                                  " FROM study_lessons WHERE track_id = ? AND answered_at IS NULL "
                                  "ORDER BY lesson_date, created_at, id LIMIT 1");
  query.bind_all(track_id);
  if (!query.step()) return std::nullopt;
  return lesson_from_row(query);
}

std::vector<nlohmann::json> track_lessons(storage::Connection& connection,
                                          std::string_view track_id, int limit) {
  auto query = connection.prepare("SELECT " + std::string(kLessonColumns) +
                                  " FROM study_lessons WHERE track_id = ? "
                                  "ORDER BY lesson_date DESC, created_at DESC, id DESC LIMIT ?");
  query.bind_all(track_id, limit);
  std::vector<nlohmann::json> lessons;
  while (query.step()) lessons.push_back(lesson_from_row(query));
  return lessons;
}

}  // namespace tevra::study
