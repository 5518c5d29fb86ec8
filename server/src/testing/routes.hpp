#pragma once
// Routes for load tests and end-to-end tests only, added when the server runs
// with --enable-test-routes (never by default).

#include "events/event_bus.hpp"
#include "http/router.hpp"

namespace tevra::testing {

// POST /_test/publish {event_type, event, metadata?}: publishes the event to
// the caller's own streams (and no one else's). Answers 204.
void add_test_routes(http::Router& router, events::EventBus& bus);

}  // namespace tevra::testing
