#pragma once
// Focus sessions on board cards: their announcements, and the completion
// that logs the minutes on the card and the session in focus_sessions, once
// per session id. Each runs inside the caller's write transaction.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/cards.hpp"
#include "events/event_log.hpp"
#include "storage/sqlite.hpp"

namespace tevra::focus {

// Starts (or restarts) the session on the card at now, Unix seconds, and
// answers the card; announces POMODORO.STARTED.
board::Card start_session(storage::Connection& connection, events::Outbox& outbox,
                          std::string_view user_id, std::string_view card_id,
                          int planned_minutes, std::int64_t now);

// Ends the card's session without logging; announces POMODORO.ABORTED with
// the figures as the app sent them.
void abort_session(storage::Connection& connection, events::Outbox& outbox,
                   std::string_view user_id, std::string_view card_id, int planned_minutes,
                   int elapsed_minutes);

struct Completion {
  std::string card_id;
  int logged_minutes;
  bool move_to_done;
  std::string session_id;
};

struct Completed {
  int exp_gained;
  std::optional<board::Card> card;  // none when archived since an earlier completion
  bool duplicate;                   // the session id was logged before: nothing changed
};

// Logs the minutes on the card, credits the points, and moves the card to
// "Done" when asked. The card needs a running session (409 without one), and
// the minutes cannot exceed those passed since it started (422), so minutes
// and points follow real focus time. A session id logged before changes
// nothing and answers what was logged; with another card or time it is a 409.
Completed complete_session(storage::Connection& connection, events::Outbox& outbox,
                           std::string_view user_id, const Completion& completion,
                           std::int64_t now);

// Every focus minute the account has logged.
std::int64_t logged_minutes_total(storage::Connection& connection, std::string_view user_id);

}  // namespace tevra::focus
