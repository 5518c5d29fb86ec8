#pragma once
// Server-sent event framing, and the two named events the client reacts to.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tevra::events {

inline constexpr std::string_view kEventStreamType = "text/event-stream";

// An unnamed message: what the client hands to its subscribers.
std::string sse_message(const nlohmann::json& data);

// A named event.
std::string sse_named_event(std::string_view name, const nlohmann::json& data);

// "stream-status" {"state": "live"}: sent on connect and as the heartbeat
// that keeps the client's silence watchdog from closing the stream.
std::string sse_live_status();

// "auth-expired" {}: the token is no longer valid; the client signs out
// instead of reconnecting.
std::string sse_auth_expired();

}  // namespace tevra::events
