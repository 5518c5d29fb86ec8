#include "events/sse.hpp"

namespace tevra::events {

namespace {

// JSON text never holds a raw line break (they are escaped), so one data
// line carries the whole document.
std::string data_line(const nlohmann::json& data) {
  return "data: " + data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n\n";
}

}  // namespace

std::string sse_message(const nlohmann::json& data) { return data_line(data); }

std::string sse_named_event(std::string_view name, const nlohmann::json& data) {
  return "event: " + std::string(name) + "\n" + data_line(data);
}

std::string sse_live_status() { return sse_named_event("stream-status", {{"state", "live"}}); }

std::string sse_auth_expired() { return sse_named_event("auth-expired", nlohmann::json::object()); }

}  // namespace tevra::events
