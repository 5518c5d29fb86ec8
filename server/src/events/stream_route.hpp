#pragma once
// POST /events/stream/ticket: a single-use ticket for the caller, valid for
// kTicketLifetime. GET /events/stream?ticket=...: the account's live events
// as server-sent events (the ticket rides in the query because the
// browser's EventSource cannot send headers; see StreamTickets).

#include <chrono>
#include <functional>

#include "events/event_bus.hpp"
#include "events/stream_quota.hpp"
#include "http/router.hpp"
#include "http/session.hpp"

namespace tevra::events {

struct StreamTiming {
  // The client closes a stream after 45 s without any event, and comment
  // lines do not count, so a real event goes out after this much silence.
  std::chrono::milliseconds heartbeat_interval{15000};
};

// Whether the token behind a stream still holds, when it opens and at each
// heartbeat.
struct StreamAccess {
  std::function<bool(const http::TokenDigest&)> is_active;
};

// More streams than the limits allow are refused: 429 when the account has
// its cap open, 503 when the server has.
void add_event_stream_route(http::Router& router, EventBus& bus, StreamAccess access,
                            StreamTiming timing, StreamLimits limits);

}  // namespace tevra::events
