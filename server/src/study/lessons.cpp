/*
 * Stores study lessons in the study_lessons table and question disputes in
 * study_question_disputes, and reads lessons back as JSON. save_lesson inserts a written lesson
 * with a fresh id and no answer, which leaves it pending. pending_lesson, track_lessons and
 * find_lesson all select the shared kLessonColumns list and convert each row through
 * lesson_from_row. save_answer and save_rescore later fill in the answer, score and outcome
 * columns of that same row.
 */
#include "study/lessons.hpp"

#include "common/ids.hpp"

namespace tevra::study {

namespace {

// The order here fixes the indexes 0 to 13 used by lesson_from_row, and find_lesson appends
// track_id, exp_awarded and exp_result as 14, 15 and 16, so inserting a column here shifts all of
// those.
constexpr std::string_view kLessonColumns =
    "id, title, level, level_after, lesson_date, content_md, figures, questions, answers, "
    "answered_at, score_correct, score_total, outcome, study_seconds";

// A null column gives JSON null, and so does text that fails to parse: with exceptions off, parse
// returns a discarded value instead of throwing, and that is replaced by a default json, which is
// null.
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

// A null questions column yields JSON null, which the loop iterates zero times. Each question
// lacking a "disputed" key gets false, so readers of the row find that key on every question.
nlohmann::json lesson_from_row(const storage::Statement& row) {
  nlohmann::json questions = json_column(row, 7);
  for (auto& question : questions) {
    if (!question.contains("disputed")) question["disputed"] = false;
  }
  // The figures column is exposed under "figuras", the same key save_lesson reads from the written
  // lesson.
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

// Each call makes a new random UUID, so saving the same lesson twice gives two rows. The written
// lesson must hold string "title" and "content_md" values; a missing "figuras" is stored as an
// empty array. The answer columns are left null, which is what marks the lesson as pending.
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
  // This picks the oldest unanswered lesson. created_at and then id break ties between lessons on
  // the same date, so the same row is chosen each time.
  auto query = connection.prepare("SELECT " + std::string(kLessonColumns) +
                                  " FROM study_lessons WHERE track_id = ? AND answered_at IS NULL "
                                  "ORDER BY lesson_date, created_at, id LIMIT 1");
  query.bind_all(track_id);
  if (!query.step()) return std::nullopt;
  return lesson_from_row(query);
}

std::vector<nlohmann::json> track_lessons(storage::Connection& connection,
                                          std::string_view track_id, int limit) {
  // Returns the newest lessons first, at most limit rows, whether answered or not.
  auto query = connection.prepare("SELECT " + std::string(kLessonColumns) +
                                  " FROM study_lessons WHERE track_id = ? "
                                  "ORDER BY lesson_date DESC, created_at DESC, id DESC LIMIT ?");
  query.bind_all(track_id, limit);
  std::vector<nlohmann::json> lessons;
  while (query.step()) lessons.push_back(lesson_from_row(query));
  return lessons;
}

std::optional<LessonRecord> find_lesson(storage::Connection& connection, std::string_view user_id,
                                        std::string_view lesson_id) {
  // The user_id filter makes a lesson id belonging to another user come back as nullopt. An
  // exp_result that is null, unparsable or not an object becomes an empty object.
  auto query = connection.prepare("SELECT " + std::string(kLessonColumns) +
                                  ", track_id, exp_awarded, exp_result FROM study_lessons "
                                  "WHERE id = ? AND user_id = ?");
  query.bind_all(lesson_id, user_id);
  if (!query.step()) return std::nullopt;
  nlohmann::json exp_result = json_column(query, 16);
  return LessonRecord{.lesson = lesson_from_row(query),
                      .track_id = query.column_text(14),
                      .exp_awarded = static_cast<int>(query.column_int(15)),
                      .exp_result = exp_result.is_object() ? exp_result : nlohmann::json::object()};
}

// Setting answered_at takes the lesson out of pending_lesson's results. The answers value is
// stored as JSON text.
void save_answer(storage::Connection& connection, std::string_view lesson_id,
                 const LessonAnswer& answer) {
  connection
      .prepare(
          "UPDATE study_lessons SET answers = ?, answered_at = ?, score_correct = ?, "
          "score_total = ?, outcome = ?, level_after = ?, study_seconds = ?, exp_awarded = ?, "
          "exp_result = ? WHERE id = ?")
      .bind_all(nlohmann::json(answer.answers).dump(), answer.answered_at, answer.score.correct,
                answer.score.total, outcome_name(answer.decision.outcome),
                answer.decision.level_after, answer.study_seconds, answer.exp_awarded,
                answer.exp_result.dump(), lesson_id)
      .run();
}

// The questions, score and exp_awarded columns are always rewritten. The outcome and level_after
// columns are updated only when a decision is present, so without one the earlier outcome and
// level stay as they were.
void save_rescore(storage::Connection& connection, std::string_view lesson_id,
                  const LessonRescore& rescore) {
  connection
      .prepare(
          "UPDATE study_lessons SET questions = ?, score_correct = ?, score_total = ?, "
          "exp_awarded = ? WHERE id = ?")
      .bind_all(rescore.questions.dump(), rescore.score.correct, rescore.score.total,
                rescore.exp_awarded, lesson_id)
      .run();
  if (!rescore.decision) return;
  connection.prepare("UPDATE study_lessons SET outcome = ?, level_after = ? WHERE id = ?")
      .bind_all(outcome_name(rescore.decision->outcome), rescore.decision->level_after, lesson_id)
      .run();
}

// level_moved is stored as 1 or 0, and find_dispute reads any nonzero value back as true.
void save_dispute(storage::Connection& connection, std::string_view lesson_id,
                  const Dispute& dispute, std::string_view created_at) {
  connection
      .prepare(
          "INSERT INTO study_question_disputes (lesson_id, question_index, reason, level_moved, "
          "created_at) VALUES (?, ?, ?, ?, ?)")
      .bind_all(lesson_id, dispute.question_index, dispute.reason, dispute.level_moved ? 1 : 0,
                created_at)
      .run();
}

// Returns only the first row matching the lesson and question index, or nullopt when there is
// none.
std::optional<Dispute> find_dispute(storage::Connection& connection, std::string_view lesson_id,
                                    int question_index) {
  auto query = connection.prepare(
      "SELECT reason, level_moved FROM study_question_disputes "
      "WHERE lesson_id = ? AND question_index = ?");
  query.bind_all(lesson_id, question_index);
  if (!query.step()) return std::nullopt;
  return Dispute{question_index, query.column_text(0), query.column_int(1) != 0};
}

}  // namespace tevra::study
