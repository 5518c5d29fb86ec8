/*
 * Runs a card's focus session through start, abort and completion. A running start lives in
 * focus_starts and each completed session in focus_sessions. start_session upserts the start time,
 * while abort_session and a first completion delete it, so a completion needs a start and one
 * start yields at most one new session row. complete_session first looks up the session id and
 * answers a retry from the stored row. Otherwise it checks the elapsed time, logs minutes on the
 * card, awards points and daily minutes, may move the card to Done, and stores the session last
 * with the points actually credited.
 */
#include "focus/sessions.hpp"

#include <algorithm>

#include "board/changes.hpp"
#include "common/time.hpp"
#include "focus/texts.hpp"
#include "game/progress.hpp"
#include "game/rules.hpp"
#include "game/texts.hpp"
#include "http/api_error.hpp"
#include "http/json_fields.hpp"

namespace tevra::focus {

namespace {

// The move source handed to board::move_card when a completion moves its card to Done.
constexpr std::string_view kFocusMoveSource = "focus_session";

// The completion recorded earlier under this session id, if any.
std::optional<Completed> earlier_completion(storage::Connection& connection,
                                            std::string_view user_id,
                                            const Completion& completion) {
  // If the same session id is stored with another card or minute count, the answer is 409; with
  // the same card and minutes it is a duplicate answer carrying the points stored at the first
  // completion.
  auto query = connection.prepare(
      "SELECT card_id, logged_minutes, exp_gained FROM focus_sessions"
      " WHERE user_id = ? AND session_id = ?");
  query.bind_all(user_id, completion.session_id);
  if (!query.step()) return std::nullopt;
  if (query.column_text(0) != completion.card_id ||
      query.column_int(1) != completion.logged_minutes) {
    throw http::ApiError(409, texts::kSessionConflict);
  }
  // A retry answers what was logged even if the card has been archived since.
  return Completed{static_cast<int>(query.column_int(2)),
                   board::find_card(connection, user_id, completion.card_id), true};
}

void record_session(storage::Connection& connection, std::string_view user_id,
                    const Completion& completion, std::string_view card_id, int exp) {
  connection
      .prepare(
          "INSERT INTO focus_sessions (user_id, session_id, card_id, logged_minutes, exp_gained,"
          " completed_at) VALUES (?, ?, ?, ?, ?, ?)")
      .bind_all(user_id, completion.session_id, card_id, completion.logged_minutes, exp,
                common::iso_utc_now())
      .run();
}

// The whole minutes that have passed since the card's session started, with
// one more for rounding in the app's timer; none when no session is running.
std::optional<std::int64_t> minutes_since_start(storage::Connection& connection,
                                                std::string_view user_id,
                                                std::string_view card_id, std::int64_t now) {
  // Worked example: a start 125 s before now gives (125 + 59) / 60 = 3, plus one, so 4 minutes are
  // allowed. A start time after now clamps to 0 elapsed and still allows 1.
  auto query = connection.prepare(
      "SELECT started_unix FROM focus_starts WHERE user_id = ? AND card_id = ?");
  query.bind_all(user_id, card_id);
  if (!query.step()) return std::nullopt;
  std::int64_t elapsed_seconds = std::max<std::int64_t>(0, now - query.column_int(0));
  return (elapsed_seconds + 59) / 60 + 1;
}

// Deleting where no row matches changes nothing, so aborting without a running session passes
// through here without effect.
void forget_start(storage::Connection& connection, std::string_view user_id,
                  std::string_view card_id) {
  connection.prepare("DELETE FROM focus_starts WHERE user_id = ? AND card_id = ?")
      .bind_all(user_id, card_id)
      .run();
}

}  // namespace

board::Card start_session(storage::Connection& connection, events::Outbox& outbox,
                          std::string_view user_id, std::string_view card_id,
                          int planned_minutes, std::int64_t now) {
  // The stored start and the event use card.id from the loaded card rather than the raw argument.
  board::Card card = board::require_card(connection, user_id, card_id);
  // Starting again on the same card restarts its clock.
  connection
      .prepare(
          "INSERT INTO focus_starts (user_id, card_id, started_unix) VALUES (?, ?, ?)"
          " ON CONFLICT (user_id, card_id) DO UPDATE SET started_unix = excluded.started_unix")
      .bind_all(user_id, card.id, now)
      .run();
  // planned_minutes only appears in the event; it is not stored, and completion checks against the
  // time actually elapsed.
  outbox.add("POMODORO", "STARTED",
             {{"card_id", card.id}, {"card_name", card.title}, {"planned_minutes", planned_minutes}});
  return card;
}

void abort_session(storage::Connection& connection, events::Outbox& outbox,
                   std::string_view user_id, std::string_view card_id, int planned_minutes,
                   int elapsed_minutes) {
  board::Card card = board::require_card(connection, user_id, card_id);
  // The figures go into the event unchecked; nothing here compares elapsed_minutes with the stored
  // start.
  forget_start(connection, user_id, card.id);
  outbox.add("POMODORO", "ABORTED",
             {{"card_id", card.id},
              {"card_name", card.title},
              {"planned_minutes", planned_minutes},
              {"elapsed_minutes", elapsed_minutes}});
}

Completed complete_session(storage::Connection& connection, events::Outbox& outbox,
                           std::string_view user_id, const Completion& completion,
                           std::int64_t now) {
  // This is checked before the running-session test because the first completion deleted the
  // start, and a retry would otherwise get 409 for no session running.
  if (auto earlier = earlier_completion(connection, user_id, completion)) return *earlier;
  board::Card card = board::require_card(connection, user_id, completion.card_id);
  auto allowed = minutes_since_start(connection, user_id, card.id, now);
  if (!allowed) throw http::ApiError(409, texts::kSessionNotStarted);
  if (completion.logged_minutes > *allowed) {
    throw http::ApiError::invalid(
        {http::value_issue("logged_minutes", texts::kMoreThanElapsed)});
  }
  // The start is dropped before any credit so the same start cannot be logged again under a new
  // session id.
  forget_start(connection, user_id, card.id);
  card = board::add_minutes(connection, user_id, card, completion.logged_minutes);
  outbox.add("POMODORO", "COMPLETED",
             {{"card_id", card.id},
              {"card_name", card.title},
              {"logged_minutes", completion.logged_minutes},
              {"session_id", completion.session_id}});
  // The amount returned can be below the base, or 0, when a penalty is in force, and that amount
  // is what gets stored below.
  int exp = game::award_exp(
      connection, outbox, user_id,
      {game::kSourceFocus, std::string(game::texts::kFocusDetail) + card.title,
       game::points_for_focus(completion.logged_minutes)},
      now);
  // A zero-minute completion still logs, awards and stores the session, but it adds no daily focus
  // minutes.
  if (completion.logged_minutes > 0) {
    game::record_focus_minutes(connection, outbox, user_id, completion.logged_minutes, now);
  }
  // A card already in Done is left where it is.
  if (completion.move_to_done && card.list != board::kDone) {
    card = board::move_card(connection, outbox, user_id, card,
                            {std::string(board::kDone), std::string(kFocusMoveSource),
                             board::Placement::top},
                            true, now);
  }
  // Stored after every other write, with the final card id and the credited exp;
  // earlier_completion returns these on retries.
  record_session(connection, user_id, completion, card.id, exp);
  return {exp, std::move(card), false};
}

std::int64_t logged_minutes_total(storage::Connection& connection, std::string_view user_id) {
  auto query = connection.prepare(
      "SELECT COALESCE(SUM(logged_minutes), 0) FROM focus_sessions WHERE user_id = ?");
  query.bind_all(user_id);
  // An aggregate always yields one row, and COALESCE turns the empty sum into 0.
  query.step();
  return query.column_int(0);
}

}  // namespace tevra::focus
