#pragma once
// The board's storage: cards in three lists, in order, with their labels.
// Every query is scoped to one account; archived cards are left out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/sqlite.hpp"

namespace tevra::board {

inline constexpr std::string_view kToDo = "To Do";
inline constexpr std::string_view kDoing = "Doing";
inline constexpr std::string_view kDone = "Done";
inline constexpr std::array<std::string_view, 3> kLists{kToDo, kDoing, kDone};

bool is_list(std::string_view name);

struct Label {
  std::string id;
  std::string name;
  std::optional<std::string> color;
};

struct Card {
  std::string id;
  std::string title;
  std::string list;
  std::optional<int> difficulty;
  std::string desc;
  std::optional<std::string> due;  // ISO 8601 UTC
  int minutes = 0;                 // focus minutes logged
  std::string created_at;
  std::string updated_at;
  std::optional<std::string> completed_at;
  std::vector<Label> labels;
};

nlohmann::json label_json(const Label& label);
nlohmann::json card_json(const Card& card);

std::optional<Card> find_card(storage::Connection& connection, std::string_view user_id,
                              std::string_view card_id);

// The card, or the 404 answer a route gives for a card that is not there.
Card require_card(storage::Connection& connection, std::string_view user_id,
                  std::string_view card_id);

// Cards that have reached "Done", archived ones included: all of them, or
// those completed at or after since (Unix seconds).
std::int64_t completed_card_count(storage::Connection& connection, std::string_view user_id);
std::int64_t completed_card_count_since(storage::Connection& connection, std::string_view user_id,
                                        std::int64_t since);

// Every card on the board, list by list ("To Do", "Doing", "Done"), each
// list in its order.
std::vector<Card> board_cards(storage::Connection& connection, std::string_view user_id);

std::vector<Label> board_labels(storage::Connection& connection, std::string_view user_id);

std::optional<Label> find_label(storage::Connection& connection, std::string_view user_id,
                                std::string_view label_id);

// The board's label with this name, ASCII case aside.
std::optional<Label> find_label_by_name(storage::Connection& connection, std::string_view user_id,
                                        std::string_view name);

enum class Placement { top, bottom };

// The position that puts a card first or last in a list.
std::int64_t position_in(storage::Connection& connection, std::string_view user_id,
                         std::string_view list, Placement placement);

}  // namespace tevra::board
