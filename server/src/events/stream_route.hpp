#pragma once
// GET /events/stream?token=...: the account's live events as server-sent
// events. The token rides in the query because the browser's EventSource
// cannot send headers.

#include <chrono>

#include "auth/session_store.hpp"
#include "events/event_bus.hpp"
#include "http/router.hpp"

namespace tevra::events {

struct StreamTiming {
  // The client closes a stream after 45 s without any event, and comment
  // lines do not count, so a real event goes out after this much silence.
  std::chrono::milliseconds heartbeat_interval{15000};
};

void add_event_stream_route(http::Router& router, EventBus& bus, auth::SessionStore& sessions,
                            StreamTiming timing);

}  // namespace tevra::events
