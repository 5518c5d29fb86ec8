#pragma once

#include "events/event_bus.hpp"
#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::focus {

// Focus sessions on board cards: start, complete (logging the minutes on the
// card, once per session id), abort, and the cards open for a session.
void add_focus_routes(http::Router& router, storage::Database& database, events::EventBus& bus);

}  // namespace tevra::focus
