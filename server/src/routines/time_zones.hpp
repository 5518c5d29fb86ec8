#pragma once
// The account's calendar: the app sends its time zone (name and current UTC
// offset) when it starts, and the account's days follow it from then on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/sqlite.hpp"

namespace tevra::routines {

inline constexpr int kMaxUtcOffsetMinutes = 14 * 60;

void save_time_zone(storage::Connection& connection, std::string_view user_id,
                    std::string_view time_zone, int utc_offset_minutes, std::int64_t now);

std::optional<int> utc_offset_of(storage::Connection& connection, std::string_view user_id);

// The account's today at now.
std::string account_today(storage::Connection& connection, std::string_view user_id,
                          std::int64_t now);

}  // namespace tevra::routines
