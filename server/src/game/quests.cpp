/*
 * Reads an account's quests, recurring quests and points log as JSON arrays for the app, without
 * writing. The two quest lists share scoped, which binds the account and an optional status into
 * the filter "? = '' OR status = ?". That way one statement serves both filtered and unfiltered
 * reads. Nullable text columns become JSON null through optional_text. Columns holding JSON text
 * are parsed into nested values, which throws if a stored value is not valid JSON.
 */
#include "game/quests.hpp"

namespace tevra::game {

namespace {

// NULL becomes JSON null rather than an empty string, so the app can tell unset from blank.
nlohmann::json optional_text(const storage::Statement& row, int column) {
  return row.column_is_null(column) ? nlohmann::json() : nlohmann::json(row.column_text(column));
}

// Binds the account and, when given, the status ('' matches every status).
storage::Statement scoped(storage::Connection& connection, const char* sql,
                          std::string_view user_id, const std::optional<std::string>& status) {
  auto query = connection.prepare(sql);
  // The same value fills both status placeholders. An absent status binds an empty string and
  // matches every row, and so does a status given as an empty string.
  query.bind_all(user_id, std::string_view(status.value_or("")),
                 std::string_view(status.value_or("")));
  return query;
}

}  // namespace

nlohmann::json quests_json(storage::Connection& connection, std::string_view user_id,
                           const std::optional<std::string>& status) {
  // Newest created first; reward_extra and penalty are stored as JSON text and parsed for each
  // row.
  auto query = scoped(connection,
                      "SELECT id, title, quest_type, status, objective, description, deadline,"
                      " progress_current, progress_total, reward_exp, reward_extra, penalty,"
                      " completed_at FROM quests WHERE user_id = ? AND (? = '' OR status = ?)"
                      " ORDER BY created_at DESC",
                      user_id, status);
  nlohmann::json list = nlohmann::json::array();
  while (query.step()) {
    list.push_back({{"id", query.column_text(0)},
                    {"title", query.column_text(1)},
                    {"quest_type", query.column_text(2)},
                    {"status", query.column_text(3)},
                    {"objective", query.column_text(4)},
                    {"description", query.column_text(5)},
                    {"deadline", optional_text(query, 6)},
                    {"progress_current", query.column_int(7)},
                    {"progress_total", query.column_int(8)},
                    {"reward_exp", query.column_int(9)},
                    {"reward_extra", nlohmann::json::parse(query.column_text(10))},
                    {"penalty", nlohmann::json::parse(query.column_text(11))},
                    {"completed_at", optional_text(query, 12)}});
  }
  return list;
}

nlohmann::json recurring_quests_json(storage::Connection& connection, std::string_view user_id,
                                     const std::optional<std::string>& status) {
  auto query = scoped(connection,
                      "SELECT id, title, description, status, recurrence, objective_per_day,"
                      " card_difficulty, card_name_template, card_labels, start_date, end_date,"
                      " progress_current, progress_total, custom_days, reward_exp_per_day, wish_id"
                      " FROM recurring_quests"
                      " WHERE user_id = ? AND (? = '' OR status = ?) ORDER BY created_at DESC",
                      user_id, status);
  nlohmann::json list = nlohmann::json::array();
  while (query.step()) {
    // card_difficulty is nullable, so a NULL becomes JSON null rather than 0.
    list.push_back(
        {{"id", query.column_text(0)},
         {"title", query.column_text(1)},
         {"description", query.column_text(2)},
         {"status", query.column_text(3)},
         {"recurrence", query.column_text(4)},
         {"objective_per_day", query.column_text(5)},
         {"card_difficulty",
          query.column_is_null(6) ? nlohmann::json() : nlohmann::json(query.column_int(6))},
         {"card_name_template", query.column_text(7)},
         {"card_labels", nlohmann::json::parse(query.column_text(8))},
         {"start_date", optional_text(query, 9)},
         {"end_date", optional_text(query, 10)},
         {"progress_current", query.column_int(11)},
         {"progress_total", query.column_int(12)},
         {"duration_days", query.column_int(12)},
         {"custom_days", nlohmann::json::parse(query.column_text(13))},
         {"reward_exp_per_day", query.column_int(14)},
         {"wish_id", optional_text(query, 15)}});
  }
  return list;
}

nlohmann::json exp_log_json(storage::Connection& connection, std::string_view user_id, int limit) {
  // Highest id first, at most limit rows.
  auto query = connection.prepare(
      "SELECT id, created_at, amount, source, source_detail, attributes FROM exp_log"
      " WHERE user_id = ? ORDER BY id DESC LIMIT ?");
  // In SQLite a negative LIMIT sets no bound, so a negative limit returns every row of the
  // account.
  query.bind_all(user_id, limit);
  nlohmann::json list = nlohmann::json::array();
  while (query.step()) {
    // The numeric id is sent as a string. The stored attributes text is parsed and sent as
    // attributes_affected.
    list.push_back({{"id", std::to_string(query.column_int(0))},
                    {"created_at", query.column_text(1)},
                    {"amount", query.column_int(2)},
                    {"source", query.column_text(3)},
                    {"source_detail", query.column_text(4)},
                    {"attributes_affected", nlohmann::json::parse(query.column_text(5))}});
  }
  return list;
}

}  // namespace tevra::game
