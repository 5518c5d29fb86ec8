#include "board/stats.hpp"

#include "common/dates.hpp"
#include "game/profile_store.hpp"

namespace tevra::board {

namespace {

std::int64_t count(storage::Statement query) {
  query.step();
  return query.column_int(0);
}

}  // namespace

nlohmann::json board_stats(storage::Connection& connection, std::string_view user_id,
                           std::int64_t now) {
  std::int64_t week_start = common::local_midnight(common::week_start(common::local_day(now)));
  auto completed_total = connection.prepare(
      "SELECT COUNT(*) FROM cards WHERE user_id = ? AND completed_unix IS NOT NULL");
  completed_total.bind_all(user_id);
  auto completed_week = connection.prepare(
      "SELECT COUNT(*) FROM cards WHERE user_id = ? AND completed_unix >= ?");
  completed_week.bind_all(user_id, week_start);
  auto focus_minutes = connection.prepare(
      "SELECT COALESCE(SUM(logged_minutes), 0) FROM focus_sessions WHERE user_id = ?");
  focus_minutes.bind_all(user_id);
  game::Profile profile = game::load_profile(connection, user_id, now);
  return {{"sprints_finalized", profile.sprints_finalized},
          {"cards_completed_total", count(std::move(completed_total))},
          {"cards_completed_week", count(std::move(completed_week))},
          {"hunt_minutes_total", count(std::move(focus_minutes))},
          {"streak_days", game::streak_on(profile.streak, common::local_day(now))}};
}

}  // namespace tevra::board
