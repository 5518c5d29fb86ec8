/*
 * Builds stream events stamped with the wall-clock time and turns them into the JSON object the
 * live stream sends.
 */
#include "events/stream_event.hpp"

#include "common/time.hpp"

namespace tevra::events {

StreamEvent StreamEvent::now(std::string event_type, std::string event, nlohmann::json metadata) {
  return {std::move(event_type), std::move(event), std::move(metadata), common::iso_utc_now()};
}

nlohmann::json StreamEvent::to_json() const {
  // Null metadata goes out as an empty object rather than null.
  return {{"event_type", event_type},
          {"event", event},
          {"metadata", metadata.is_null() ? nlohmann::json::object() : metadata},
          {"created_at", created_at}};
}

}  // namespace tevra::events
