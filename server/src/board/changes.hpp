#pragma once
// Changes to the board, each with its events and, for a card reaching
// "Done" for the first time, its rewards. They run inside the caller's write
// transaction.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board/cards.hpp"
#include "events/event_log.hpp"
#include "game/progress.hpp"
#include "storage/sqlite.hpp"

namespace tevra::board {

struct NewCard {
  std::string title;
  int difficulty;
  std::string list;
  std::optional<std::string> due = {};  // ISO 8601 UTC
};

struct Creation {
  std::optional<Card> card;  // nothing when the energy fell short
  game::StaminaSpend stamina;
  int stamina_cost;
};

// Spends the energy the card's difficulty costs, then inserts the card at the
// top of its list. When the energy falls short nothing is spent or created;
// the caller decides whether its transaction still commits.
Creation create_card(storage::Connection& connection, events::Outbox& outbox,
                     std::string_view user_id, const NewCard& card, std::int64_t now);

// Puts cards the server makes for an account (a routine's days) at the top
// of their list, with their labels (made when missing). They cost no energy:
// the user chose the routine, not the card. One placer serves many cards and
// accounts within one transaction, its statements prepared once.
class CardPlacer {
public:
  explicit CardPlacer(storage::Connection& connection);

  // The new card's id.
  std::string place(events::Outbox& outbox, std::string_view user_id, const NewCard& card,
                    std::span<const std::string> labels);

private:
  std::string label_named(events::Outbox& outbox, std::string_view user_id, std::string_view name);

  storage::Statement top_position_;
  storage::Statement insert_card_;
  storage::Statement find_label_;
  storage::Statement insert_label_;
  storage::Statement link_label_;
};

struct Move {
  std::string list;
  std::string source;  // "drag_drop", "keyboard", "manual", "bulk", "focus_session"
  Placement placement = Placement::bottom;
};

// Moves the card; when it reaches "Done" for the first time, credits its
// points and counts it for the day. Announces the move itself only when
// announce is set (bulk actions announce themselves once).
Card move_card(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
               const Card& card, const Move& move, bool announce, std::int64_t now);

struct CardEdit {
  std::optional<std::string> title = {};
  std::optional<int> difficulty = {};
  std::optional<std::string> desc = {};
  std::optional<std::optional<std::string>> due = {};  // a deadline, or cleared
};

// Applies the fields present; announce as in move_card.
Card edit_card(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
               const Card& card, const CardEdit& edit, bool announce);

void archive_card(storage::Connection& connection, events::Outbox& outbox,
                  std::string_view user_id, const Card& card, bool announce);

// The board's label of that name (ASCII case aside), made when missing, put
// on the card unless it is already there.
Label add_label(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
                const Card& card, std::string_view name, bool announce);

// Takes the label off the card; false when the card did not have it.
bool remove_label(storage::Connection& connection, events::Outbox& outbox, const Card& card,
                  const Label& label, bool announce);

// Adds logged focus minutes to the card.
Card add_minutes(storage::Connection& connection, std::string_view user_id, const Card& card,
                 int minutes);

}  // namespace tevra::board
