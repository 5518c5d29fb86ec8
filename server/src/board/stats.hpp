#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "storage/sqlite.hpp"

namespace tevra::board {

// {sprints_finalized, cards_completed_total, cards_completed_week,
// hunt_minutes_total, streak_days} at the moment now; the week starts on
// Monday 00:00 local time. Archived cards still count. focus_minutes: the
// account's logged focus minutes, kept by the focus area.
nlohmann::json board_stats(storage::Connection& connection, std::string_view user_id,
                           std::int64_t now, std::int64_t focus_minutes);

}  // namespace tevra::board
