#pragma once

#include "common/clock.hpp"
#include "events/event_bus.hpp"
#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::board {

// POST /board/cards/bulk: one action on many cards. A card that is not
// found fails alone; the others still change. One CARD.BULK_UPDATED event
// stands for the whole action, besides the rewards of cards it completes.
void add_bulk_route(http::Router& router, storage::Database& database, events::EventBus& bus,
                    const common::Clock& clock);

}  // namespace tevra::board
