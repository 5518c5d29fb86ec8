#pragma once
// Routes for load tests and end-to-end tests only, added when the server runs
// with --enable-test-routes (never by default).

#include "common/clock.hpp"
#include "events/event_bus.hpp"
#include "http/router.hpp"

namespace tevra::testing {

// POST /_test/publish {event_type, event, metadata?}: publishes the event to
// the caller's own streams (and no one else's). Answers 204.
// GET /_test/clock: the server clock {now, today, offset_seconds}.
// POST /_test/clock {advance_seconds?, day?, reset?}: moves the server clock
// (by seconds, to the same time on a day, or back to the wall clock) and
// answers it as GET does.
void add_test_routes(http::Router& router, events::EventBus& bus, common::Clock& clock);

}  // namespace tevra::testing
