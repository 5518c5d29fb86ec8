#pragma once
// GET /events/stream?token=...: the account's live events as server-sent
// events. The token rides in the query because the browser's EventSource
// cannot send headers.

#include <chrono>
#include <functional>

#include "events/event_bus.hpp"
#include "http/router.hpp"
#include "http/session.hpp"

namespace tevra::events {

struct StreamTiming {
  // The client closes a stream after 45 s without any event, and comment
  // lines do not count, so a real event goes out after this much silence.
  std::chrono::milliseconds heartbeat_interval{15000};
};

// How a stream knows its caller: the token in the query when it opens, and
// whether that token still holds at each heartbeat.
struct StreamAccess {
  http::Authenticator authenticate;
  std::function<bool(const http::TokenDigest&)> is_active;
};

void add_event_stream_route(http::Router& router, EventBus& bus, StreamAccess access,
                            StreamTiming timing);

}  // namespace tevra::events
