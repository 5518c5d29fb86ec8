/*
 * Reads and writes one account's row in game_profiles and turns it into the app's JSON. A missing
 * row loads as a fresh profile without any write. save_profile upserts every field except
 * sprints_finalized, which only count_finalized_sprint changes, so the two never overwrite each
 * other's columns. profile_json derives level, rank, class, energy cap and today's streak from the
 * stored figures at the given moment.
 */
#include "game/profile_store.hpp"

#include "common/dates.hpp"

namespace tevra::game {

namespace {

// A new player's profile at the moment now: no points yet, full energy.
Profile new_profile(std::int64_t now) {
  Profile profile;
  // Energy starts at the level-1 cap, stamped at now.
  profile.stamina = {stamina_max(1), now};
  return profile;
}

}  // namespace

Profile load_profile(storage::Connection& connection, std::string_view user_id, std::int64_t now) {
  auto query = connection.prepare(
      "SELECT exp_total, stamina_stored, stamina_updated_at, streak_days, streak_last_day,"
      " last_sync_day, sprints_finalized FROM game_profiles WHERE user_id = ?");
  query.bind_all(user_id);
  if (!query.step()) return new_profile(now);
  Profile profile;
  profile.exp_total = query.column_int(0);
  profile.stamina = {static_cast<int>(query.column_int(1)), query.column_int(2)};
  profile.streak.days = static_cast<int>(query.column_int(3));
  // NULL day columns stay as empty optionals.
  if (!query.column_is_null(4)) profile.streak.last_day = query.column_text(4);
  if (!query.column_is_null(5)) profile.last_sync_day = query.column_text(5);
  profile.sprints_finalized = static_cast<int>(query.column_int(6));
  return profile;
}

void save_profile(storage::Connection& connection, std::string_view user_id,
                  const Profile& profile) {
  // sprints_finalized is left out of the upsert, so an update keeps the stored count.
  auto upsert = connection.prepare(
      "INSERT INTO game_profiles (user_id, exp_total, stamina_stored, stamina_updated_at,"
      " streak_days, streak_last_day, last_sync_day) VALUES (?, ?, ?, ?, ?, ?, ?)"
      " ON CONFLICT (user_id) DO UPDATE SET exp_total = excluded.exp_total,"
      " stamina_stored = excluded.stamina_stored,"
      " stamina_updated_at = excluded.stamina_updated_at, streak_days = excluded.streak_days,"
      " streak_last_day = excluded.streak_last_day, last_sync_day = excluded.last_sync_day");
  // Parameters are numbered from 1, in the column order of the INSERT.
  upsert.bind(1, user_id)
      .bind(2, profile.exp_total)
      .bind(3, profile.stamina.stored)
      .bind(4, profile.stamina.updated_at)
      .bind(5, profile.streak.days);
  if (profile.streak.last_day) {
    upsert.bind(6, std::string_view(*profile.streak.last_day));
  } else {
    upsert.bind(6, storage::Null{});
  }
  if (profile.last_sync_day) {
    upsert.bind(7, std::string_view(*profile.last_sync_day));
  } else {
    upsert.bind(7, storage::Null{});
  }
  upsert.run();
}

void count_finalized_sprint(storage::Connection& connection, std::string_view user_id,
                            std::int64_t now) {
  // On a first store this writes the fresh energy and a count of 1; on an existing row only the
  // count rises, and the other fields stay as they were.
  connection
      .prepare(
          "INSERT INTO game_profiles (user_id, stamina_stored, stamina_updated_at,"
          " sprints_finalized) VALUES (?, ?, ?, 1)"
          " ON CONFLICT (user_id) DO UPDATE SET sprints_finalized = sprints_finalized + 1")
      .bind_all(user_id, new_profile(now).stamina.stored, now)
      .run();
}

nlohmann::json profile_json(std::string_view user_id, const Profile& profile, std::int64_t now) {
  // The cap follows the level reached by exp_total, so a level-up raises the maximum shown at
  // once.
  LevelState level = level_for_exp(profile.exp_total);
  int maximum = stamina_max(level.level);
  // Energy is computed at now from the stored amount and its time. The streak is read for today's
  // local day, so it can read 0 while the stored days are still positive, until close_past_days
  // resets them.
  return {{"user_id", user_id},
          {"level", level.level},
          {"rank", rank_for_level(level.level)},
          {"player_class", class_for_level(level.level)},
          {"exp", level.exp},
          {"exp_to_next", level.exp_to_next},
          {"exp_total", profile.exp_total},
          {"stamina_current", stamina_current(profile.stamina, maximum, now)},
          {"stamina_max", maximum},
          {"streak_days", streak_on(profile.streak, common::local_day(now))}};
}

}  // namespace tevra::game
