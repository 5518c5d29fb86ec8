/*
 * Keeps one time-zone row per account and turns the stored UTC offset into the account's current
 * day.
 */
#include "routines/time_zones.hpp"

#include "common/dates.hpp"
#include "routines/recurrence.hpp"

namespace tevra::routines {

// This is an upsert keyed on user_id, so a second call for the same account replaces the name,
// offset and updated_at instead of adding a row.
void save_time_zone(storage::Connection& connection, std::string_view user_id,
                    std::string_view time_zone, int utc_offset_minutes, std::int64_t now) {
  connection
      .prepare(
          "INSERT INTO account_time_zones (user_id, time_zone, utc_offset_minutes, updated_at)"
          " VALUES (?, ?, ?, ?) ON CONFLICT (user_id) DO UPDATE SET time_zone = excluded.time_zone,"
          " utc_offset_minutes = excluded.utc_offset_minutes, updated_at = excluded.updated_at")
      .bind_all(user_id, time_zone, utc_offset_minutes, common::iso_utc(now))
      .run();
}

std::optional<int> utc_offset_of(storage::Connection& connection, std::string_view user_id) {
  auto query =
      connection.prepare("SELECT utc_offset_minutes FROM account_time_zones WHERE user_id = ?");
  query.bind_all(user_id);
  // An account that never sent its zone gets nothing here, and account_today passes that absence
  // on to account_day.
  if (!query.step()) return std::nullopt;
  return static_cast<int>(query.column_int(0));
}

std::string account_today(storage::Connection& connection, std::string_view user_id,
                          std::int64_t now) {
  return account_day(now, utc_offset_of(connection, user_id));
}

}  // namespace tevra::routines
