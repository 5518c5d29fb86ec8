/*
 * Loads one account's cards and labels from SQLite into Card and Label values, and renders them as
 * JSON for the routes. The row readers map columns by position, so they depend on the SELECT lists
 * that use them. find_card runs one label query for its single card. board_cards reads every card
 * first and then every label link of the account in a second query, attaching labels through a map
 * from card id to vector index. Counts and list positions come from single-row aggregate queries.
 */
#include "board/cards.hpp"

#include <algorithm>
#include <unordered_map>

#include "board/queries.hpp"
#include "board/texts.hpp"
#include "http/api_error.hpp"

namespace tevra::board {

namespace {

// read_card reads these by index 0 to 9, so adding or reordering a column means changing read_card
// to match.
constexpr const char* kCardColumns =
    "id, title, list, difficulty, description, due, minutes, created_at, updated_at,"
    " completed_at";

// SQL NULL becomes nullopt, so a missing deadline or completion stays distinct from an empty
// string.
std::optional<std::string> optional_text(const storage::Statement& row, int column) {
  if (row.column_is_null(column)) return std::nullopt;
  return row.column_text(column);
}

Card read_card(const storage::Statement& row) {
  Card card;
  card.id = row.column_text(0);
  card.title = row.column_text(1);
  card.list = row.column_text(2);
  // A NULL difficulty leaves the optional empty rather than reading it as 0.
  if (!row.column_is_null(3)) card.difficulty = static_cast<int>(row.column_int(3));
  card.desc = row.column_text(4);
  card.due = optional_text(row, 5);
  card.minutes = static_cast<int>(row.column_int(6));
  card.created_at = row.column_text(7);
  card.updated_at = row.column_text(8);
  card.completed_at = optional_text(row, 9);
  return card;
}

// first lets callers whose label columns come after other columns reuse this reader; board_cards
// passes 1 because its column 0 is the card id.
Label read_label(const storage::Statement& row, int first) {
  return {row.column_text(first), row.column_text(first + 1), optional_text(row, first + 2)};
}

// nullopt becomes an explicit JSON null, so the key is always present in the answer.
nlohmann::json optional_json(const std::optional<std::string>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

// Exact, case-sensitive match against the three list names.
bool is_list(std::string_view name) {
  return std::find(kLists.begin(), kLists.end(), name) != kLists.end();
}

// Members are assigned one by one rather than from an initializer list: the
// list form builds a temporary array per member, and a board of a thousand
// cards spends most of its answer time allocating.
nlohmann::json label_json(const Label& label) {
  nlohmann::json json = nlohmann::json::object();
  json["id"] = label.id;
  json["name"] = label.name;
  json["color"] = optional_json(label.color);
  return json;
}

nlohmann::json card_json(const Card& card) {
  nlohmann::json labels = nlohmann::json::array();
  for (const Label& label : card.labels) labels.push_back(label_json(label));
  nlohmann::json json = nlohmann::json::object();
  json["id"] = card.id;
  json["title"] = card.title;
  json["list"] = card.list;
  json["difficulty"] = card.difficulty ? nlohmann::json(*card.difficulty) : nlohmann::json();
  json["desc"] = card.desc;
  json["due"] = optional_json(card.due);
  // Derived from the current list, not from completed_at, so a card moved out of "Done" reports
  // false even while completed_at is still set.
  json["due_complete"] = card.list == kDone;
  json["labels"] = std::move(labels);
  json["minutes"] = card.minutes;
  json["created_at"] = card.created_at;
  json["updated_at"] = card.updated_at;
  json["completed_at"] = optional_json(card.completed_at);
  return json;
}

std::optional<Card> find_card(storage::Connection& connection, std::string_view user_id,
                              std::string_view card_id) {
  // The user_id condition means another account's card id finds nothing, and archived cards are
  // hidden the same way.
  auto query = connection.prepare(std::string("SELECT ") + kCardColumns +
                                  " FROM cards WHERE id = ? AND user_id = ? AND archived_at IS NULL");
  query.bind_all(card_id, user_id);
  // No row means no label query is run.
  if (!query.step()) return std::nullopt;
  Card card = read_card(query);
  auto labels = connection.prepare(
      "SELECT l.id, l.name, l.color FROM card_labels cl JOIN board_labels l ON l.id = cl.label_id"
      " WHERE cl.card_id = ? ORDER BY l.name");
  labels.bind_all(card.id);
  while (labels.step()) card.labels.push_back(read_label(labels, 0));
  return card;
}

Card require_card(storage::Connection& connection, std::string_view user_id,
                  std::string_view card_id) {
  auto card = find_card(connection, user_id, card_id);
  if (!card) throw http::ApiError(404, texts::kCardNotFound);
  return *std::move(card);
}

std::int64_t completed_card_count(storage::Connection& connection, std::string_view user_id) {
  auto query = connection.prepare(
      "SELECT COUNT(*) FROM cards WHERE user_id = ? AND completed_unix IS NOT NULL");
  query.bind_all(user_id);
  // COUNT(*) always yields exactly one row, so step's result is not checked; the count is 0 when
  // nothing matches.
  query.step();
  return query.column_int(0);
}

std::int64_t completed_card_count_since(storage::Connection& connection, std::string_view user_id,
                                        std::int64_t since) {
  auto query =
      connection.prepare("SELECT COUNT(*) FROM cards WHERE user_id = ? AND completed_unix >= ?");
  // Rows with a NULL completed_unix fail the >= comparison, so cards never completed are not
  // counted.
  query.bind_all(user_id, since);
  query.step();
  return query.column_int(0);
}

std::vector<Card> board_cards(storage::Connection& connection, std::string_view user_id) {
  // The CASE maps "To Do" to 0, "Doing" to 1 and any other list to 2, so lists come out in kLists
  // order. Within a list, ascending position wins and created_at breaks ties. Because top
  // placement uses MIN − 1, a card put on top gets the lowest position and sorts first.
  auto query = connection.prepare(
      std::string("SELECT ") + kCardColumns +
      " FROM cards WHERE user_id = ? AND archived_at IS NULL"
      " ORDER BY CASE list WHEN 'To Do' THEN 0 WHEN 'Doing' THEN 1 ELSE 2 END, position,"
      " created_at");
  query.bind_all(user_id);
  std::vector<Card> cards;
  // Indexes are stored rather than pointers, so they stay valid while the vector reallocates
  // during the loop.
  std::unordered_map<std::string, std::size_t> index_of;
  while (query.step()) {
    cards.push_back(read_card(query));
    index_of.emplace(cards.back().id, cards.size() - 1);
  }
  // One query covers every label link of the account instead of one query per card. Links to cards
  // not in index_of, such as archived ones, are skipped. Rows arrive ordered by name, so push_back
  // keeps each card's labels in name order.
  auto labels = connection.prepare(
      "SELECT cl.card_id, l.id, l.name, l.color FROM card_labels cl"
      " JOIN board_labels l ON l.id = cl.label_id WHERE l.user_id = ? ORDER BY l.name");
  labels.bind_all(user_id);
  while (labels.step()) {
    auto found = index_of.find(labels.column_text(0));
    if (found != index_of.end()) cards[found->second].labels.push_back(read_label(labels, 1));
  }
  return cards;
}

std::vector<Label> board_labels(storage::Connection& connection, std::string_view user_id) {
  auto query = connection.prepare(
      "SELECT id, name, color FROM board_labels WHERE user_id = ? ORDER BY name COLLATE NOCASE");
  query.bind_all(user_id);
  std::vector<Label> labels;
  while (query.step()) labels.push_back(read_label(query, 0));
  return labels;
}

std::optional<Label> find_label(storage::Connection& connection, std::string_view user_id,
                                std::string_view label_id) {
  auto query =
      connection.prepare("SELECT id, name, color FROM board_labels WHERE id = ? AND user_id = ?");
  query.bind_all(label_id, user_id);
  if (!query.step()) return std::nullopt;
  return read_label(query, 0);
}

std::optional<Label> find_label_by_name(storage::Connection& connection, std::string_view user_id,
                                        std::string_view name) {
  // The statement is shared with CardPlacer; bind order (user_id, name) follows its placeholders.
  auto query = connection.prepare(kFindLabelByName);
  query.bind_all(user_id, name);
  if (!query.step()) return std::nullopt;
  return read_label(query, 0);
}

std::int64_t position_in(storage::Connection& connection, std::string_view user_id,
                         std::string_view list, Placement placement) {
  // An empty list gives 0 in both cases: 1 − 1 for top and −1 + 1 for bottom. With positions 3 to
  // 7, top gives 2 and bottom gives 8, so positions can become negative.
  auto query = connection.prepare(placement == Placement::top ? kTopPosition : kBottomPosition);
  query.bind_all(user_id, list);
  query.step();
  return query.column_int(0);
}

}  // namespace tevra::board
