/*
 * Builds the board's stats object from the game profile, the completed-card counts and the focus
 * minutes the caller passes in. The week count starts at local midnight of the week's first day,
 * and both that day and the streak day come from now.
 */
#include "board/stats.hpp"

#include "board/cards.hpp"
#include "common/dates.hpp"
#include "game/profile_store.hpp"

namespace tevra::board {

nlohmann::json board_stats(storage::Connection& connection, std::string_view user_id,
                           std::int64_t now, std::int64_t focus_minutes) {
  std::int64_t week_start = common::local_midnight(common::week_start(common::local_day(now)));
  game::Profile profile = game::load_profile(connection, user_id, now);
  return {{"sprints_finalized", profile.sprints_finalized},
          {"cards_completed_total", completed_card_count(connection, user_id)},
          {"cards_completed_week", completed_card_count_since(connection, user_id, week_start)},
          {"hunt_minutes_total", focus_minutes},
          {"streak_days", game::streak_on(profile.streak, common::local_day(now))}};
}

}  // namespace tevra::board
