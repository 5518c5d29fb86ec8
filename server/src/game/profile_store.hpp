#pragma once
// The stored game profile of an account: total points, energy, streak. It
// is stored from the account's first change to it on; until then it reads as
// a new player's, with full energy, so reading never writes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/rules.hpp"
#include "storage/sqlite.hpp"

namespace tevra::game {

struct Profile {
  std::int64_t exp_total = 0;
  StaminaState stamina{};
  Streak streak;
  std::optional<std::string> last_sync_day;
  int sprints_finalized = 0;

  int level() const { return level_for_exp(exp_total).level; }
};

Profile load_profile(storage::Connection& connection, std::string_view user_id, std::int64_t now);
void save_profile(storage::Connection& connection, std::string_view user_id, const Profile& profile);

// Counts one more finalised sprint on the profile, storing it if it was not yet.
void count_finalized_sprint(storage::Connection& connection, std::string_view user_id,
                            std::int64_t now);

// The profile as the app reads it, at the moment now.
nlohmann::json profile_json(std::string_view user_id, const Profile& profile, std::int64_t now);

}  // namespace tevra::game
