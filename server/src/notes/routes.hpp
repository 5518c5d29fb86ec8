#pragma once

#include "events/event_bus.hpp"
#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::notes {

// Notes: list and search, tag counts, create, update, delete, each change
// published to the account's streams.
void add_note_routes(http::Router& router, storage::Database& database, events::EventBus& bus);

}  // namespace tevra::notes
