/*
 * Stores and reads an account's review items in SQLite. It keeps review_due_counts, a per-day
 * tally of items due, in step with review_items. add_review_item inserts once per source question
 * and adds the new due day to the tally; graders move items between days with move_due_count. The
 * total and due figures come from the tally, not from review_items, so every insert or due-day
 * change has to go through move_due_count. item_from_row reads columns by position, so it must
 * match kItemColumns. review_item_json shapes an item for the client without a quiz's answer.
 */
#include "review/items.hpp"

#include "common/dates.hpp"
#include "common/ids.hpp"

namespace tevra::review {

namespace {

// item_from_row reads these by index, 0 for id through 11 for due_day, so adding or reordering
// columns must change both.
constexpr std::string_view kItemColumns =
    "id, track_id, kind, payload, bloom, concept, stability, difficulty, reps, lapses, "
    "last_review_day, due_day";

std::optional<std::string> optional_text(const storage::Statement& row, int column) {
  if (row.column_is_null(column)) return std::nullopt;
  return row.column_text(column);
}

std::optional<double> optional_real(const storage::Statement& row, int column) {
  if (row.column_is_null(column)) return std::nullopt;
  return row.column_double(column);
}

ReviewItem item_from_row(const storage::Statement& row) {
  // Parsed without exceptions: an unparseable payload becomes an empty object instead of failing
  // the whole read.
  auto payload = nlohmann::json::parse(row.column_text(3), nullptr, false);
  return {.id = row.column_text(0),
          .track_id = optional_text(row, 1),
          .kind = row.column_text(2),
          .payload = payload.is_discarded() ? nlohmann::json::object() : payload,
          .bloom = row.column_text(4),
          .concept_name = row.column_text(5),
          .stability = optional_real(row, 6),
          .difficulty = optional_real(row, 7),
          .reps = static_cast<int>(row.column_int(8)),
          .lapses = static_cast<int>(row.column_int(9)),
          .last_review_day = optional_text(row, 10),
          .due_day = row.column_text(11)};
}

// A missing or non-string field becomes an empty string; a numeric prompt, for example, is
// dropped.
std::string text_field(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

NewReviewItem quiz_from_lesson_question(std::string_view user_id, std::string_view track_id,
                                        std::string_view lesson_id, int question_index,
                                        const nlohmann::json& question) {
  // When the question lacks them, options defaults to an empty array and answer_index to 0.
  return {.user_id = std::string(user_id),
          .track_id = std::string(track_id),
          .kind = std::string(kQuiz),
          .payload = {{"prompt", text_field(question, "prompt")},
                      {"options", question.value("options", nlohmann::json::array())},
                      {"answer_index", question.value("answer_index", 0)},
                      {"explanation", text_field(question, "explanation")}},
          .bloom = text_field(question, "bloom"),
          .concept_name = text_field(question, "concept"),
          .source_kind = std::string(kFromLesson),
          .source_id = std::string(lesson_id),
          .source_position = question_index};
}

std::string add_review_item(storage::Connection& connection, const NewReviewItem& item,
                            std::string_view today, std::string_view created_at) {
  // A new item is first due the day after today.
  std::string due_day = common::add_days(today, 1);
  auto insert = connection.prepare(
      "INSERT INTO review_items (id, user_id, track_id, kind, payload, bloom, concept, "
      "source_kind, source_id, source_position, due_day, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
      "ON CONFLICT (user_id, source_kind, source_id, source_position) DO NOTHING RETURNING id");
  // track_id is bound as NULL at placeholder 3, then overwritten below only when the item has one.
  insert.bind_all(common::random_uuid(), item.user_id, storage::Null{}, item.kind,
                  item.payload.dump(), item.bloom, item.concept_name, item.source_kind,
                  item.source_id, item.source_position, due_day, created_at);
  if (item.track_id) insert.bind(3, std::string_view(*item.track_id));
  // A row comes back only when the insert happened. On a conflict, DO NOTHING returns no row and
  // the existing id is looked up instead.
  if (insert.step()) {
    std::string id = insert.column_text(0);
    // Finishes the statement after reading the id. The due count is bumped only for a real insert,
    // so a retried submission is not counted twice.
    insert.run();
    move_due_count(connection, item.user_id, std::nullopt, due_day);
    return id;
  }

  // Looks up the row by the same key as the ON CONFLICT clause; that row exists because the insert
  // just conflicted on it.
  auto existing = connection.prepare(
      "SELECT id FROM review_items "
      "WHERE user_id = ? AND source_kind = ? AND source_id = ? AND source_position = ?");
  existing.bind_all(item.user_id, item.source_kind, item.source_id, item.source_position);
  existing.step();
  return existing.column_text(0);
}

void move_due_count(storage::Connection& connection, std::string_view user_id,
                    const std::optional<std::string>& from_day, std::string_view to_day) {
  if (from_day) {
    // Takes the item off its old day; a new item has no old day, so this step is skipped for it.
    connection
        .prepare("UPDATE review_due_counts SET items = items - 1 WHERE user_id = ? AND due_day = ?")
        .bind_all(user_id, *from_day)
        .run();
    // Days that drop to zero or below are deleted, so the tally keeps only days with items. For
    // example, moving the last item off day A removes A's row.
    connection
        .prepare("DELETE FROM review_due_counts WHERE user_id = ? AND due_day = ? AND items <= 0")
        .bind_all(user_id, *from_day)
        .run();
  }
  // Creates the new day's row at 1, or adds one to an existing row.
  connection
      .prepare(
          "INSERT INTO review_due_counts (user_id, due_day, items) VALUES (?, ?, 1) "
          "ON CONFLICT (user_id, due_day) DO UPDATE SET items = items + 1")
      .bind_all(user_id, to_day)
      .run();
}

std::optional<ReviewItem> find_review_item(storage::Connection& connection,
                                           std::string_view user_id, std::string_view item_id) {
  // Scoped by user_id, so an id belonging to another account returns nothing.
  auto query = connection.prepare("SELECT " + std::string(kItemColumns) +
                                  " FROM review_items WHERE user_id = ? AND id = ?");
  query.bind_all(user_id, item_id);
  if (!query.step()) return std::nullopt;
  return item_from_row(query);
}

std::vector<ReviewItem> due_review_items(storage::Connection& connection,
                                         std::string_view user_id, std::string_view day,
                                         int limit) {
  // Ordering by due_day then id gives the longest-overdue items first, with id settling ties so
  // the order is the same on every call.
  auto query = connection.prepare("SELECT " + std::string(kItemColumns) +
                                  " FROM review_items WHERE user_id = ? AND due_day <= ? "
                                  "ORDER BY due_day, id LIMIT ?");
  query.bind_all(user_id, day, limit);
  std::vector<ReviewItem> items;
  while (query.step()) items.push_back(item_from_row(query));
  return items;
}

// Total items comes from the tally summed over all days, not from counting review_items.
std::int64_t review_item_count(storage::Connection& connection, std::string_view user_id) {
  auto query = connection.prepare(
      "SELECT COALESCE(SUM(items), 0) FROM review_due_counts WHERE user_id = ?");
  query.bind_all(user_id);
  query.step();
  return query.column_int(0);
}

std::int64_t due_review_item_count(storage::Connection& connection, std::string_view user_id,
                                   std::string_view day) {
  auto query = connection.prepare(
      "SELECT COALESCE(SUM(items), 0) FROM review_due_counts WHERE user_id = ? AND due_day <= ?");
  query.bind_all(user_id, day);
  query.step();
  return query.column_int(0);
}

nlohmann::json review_item_json(const ReviewItem& item) {
  nlohmann::json payload = item.payload;
  // A quiz is rebuilt from prompt and options alone, leaving out answer_index and explanation;
  // other kinds send their payload as stored.
  if (item.kind == kQuiz) {
    payload = {{"prompt", text_field(item.payload, "prompt")},
               {"options", item.payload.value("options", nlohmann::json::array())}};
  }
  // An empty bloom and a missing track are both sent as JSON null.
  return {{"id", item.id},
          {"kind", item.kind},
          {"payload", std::move(payload)},
          {"bloom", item.bloom.empty() ? nlohmann::json() : nlohmann::json(item.bloom)},
          {"lapses", item.lapses},
          {"track_id", item.track_id ? nlohmann::json(*item.track_id) : nlohmann::json()}};
}

}  // namespace tevra::review
