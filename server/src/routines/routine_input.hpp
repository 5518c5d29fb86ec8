#pragma once
// Reading the bodies of the routines and wishes routes; every problem is
// answered as 422 with where it is.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "routines/planner.hpp"

namespace tevra::routines {

GoalRequest read_goal_request(const nlohmann::json& body);
RefineRequest read_refine_request(const nlohmann::json& body);

struct Approval {
  Suggestion suggestion;
  std::optional<std::string> user_id;  // an account's id the body carries
  std::optional<std::string> wish_id;
};
Approval read_approval(const nlohmann::json& body);

struct WishInput {
  std::string title;
  std::string description;
};
WishInput read_wish(const nlohmann::json& body);

std::string read_status(const nlohmann::json& body, bool (*allowed)(std::string_view));

struct TimeZoneInput {
  std::string time_zone;
  int utc_offset_minutes;
};
TimeZoneInput read_time_zone(const nlohmann::json& body);

}  // namespace tevra::routines
