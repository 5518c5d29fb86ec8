#pragma once

#include "events/event_bus.hpp"
#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::board {

// The board: columns and cards, labels, stats, card changes and bulk
// actions, each change published to the account's streams.
void add_board_routes(http::Router& router, storage::Database& database, events::EventBus& bus);

}  // namespace tevra::board
