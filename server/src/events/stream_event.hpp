#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tevra::events {

// One change of an account, as the client's live stream receives it.
struct StreamEvent {
  std::string event_type;   // the kind of thing: "CARD", "EXP", "LEVEL", ...
  std::string event;        // what happened to it: "UPDATED", "UP", ...
  nlohmann::json metadata;  // an object with kind-specific members
  std::string created_at;   // ISO 8601 UTC

  // An event stamped with the current time.
  static StreamEvent now(std::string event_type, std::string event, nlohmann::json metadata);

  nlohmann::json to_json() const;
};

}  // namespace tevra::events
