#pragma once
// The assistant's tools over the account's own data: reading and changing
// the board, finalising the sprint, reading the game state and activity.
// Every generator (the local agent, a model endpoint) calls them here, so
// their changes publish the same live events as the app's own requests.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "architect/turn.hpp"
#include "events/event_bus.hpp"
#include "storage/database.hpp"

namespace tevra::architect {

struct ToolResult {
  bool ok;
  std::string content;  // the call's answer: shown in the tool's panel, handed to a model
  std::string summary;  // what the local agent says about it afterwards
  std::vector<CardMention> cards = {};  // the cards it showed or changed, in that order
};

struct ToolSpec {
  std::string_view name;
  std::string_view description;  // for a model choosing tools
  nlohmann::json parameters;     // JSON Schema of the arguments
};

std::span<const ToolSpec> tool_specs();
bool is_tool(std::string_view name);

class Toolbox {
public:
  Toolbox(storage::Database& database, events::EventBus& bus);

  // Runs a tool for the account at the moment now. An unknown name or bad
  // arguments give a result that is not ok and says why; it never throws
  // for those.
  ToolResult run(const std::string& user_id, std::string_view name, const nlohmann::json& args,
                 std::int64_t now) const;

private:
  storage::Database& database_;
  events::EventBus& bus_;
};

}  // namespace tevra::architect
