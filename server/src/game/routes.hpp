#pragma once

#include "common/clock.hpp"
#include "events/event_bus.hpp"
#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::game {

// The game state of the caller: profile, daily activity, daily challenge and
// its claim, penalties, quests, points log, and /sync.
// Paths carry the user id; another account's id is not found. Days follow
// the server clock.
void add_game_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                     const common::Clock& clock);

}  // namespace tevra::game
