#pragma once

#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::events {

// GET /events/recent?days=&limit=&category=: the account's logged events,
// newest first.
void add_recent_events_route(http::Router& router, storage::Database& database);

}  // namespace tevra::events
