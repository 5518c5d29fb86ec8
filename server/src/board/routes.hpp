#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "common/clock.hpp"
#include "events/event_bus.hpp"
#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::board {

// The focus minutes an account has logged. The focus area keeps them and
// sits above the board, so the app hands its reader to the board's stats.
using FocusMinutes = std::function<std::int64_t(storage::Connection&, std::string_view user_id)>;

// The board: columns and cards, labels, stats, card changes and bulk
// actions, each change published to the account's streams. Days (the
// day's target, the streak) follow the server clock.
void add_board_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                      FocusMinutes focus_minutes, const common::Clock& clock);

}  // namespace tevra::board
