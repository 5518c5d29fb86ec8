#pragma once
// One agent run over real HTTP, read to its end, with its events parsed the
// way the app reads them: blocks cut at blank lines, one JSON event per
// "data:" line.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/test_server.hpp"

namespace tevra::test_support {

struct AgentRun {
  int status = 0;
  std::string content_type;
  nlohmann::json error_body;         // the JSON body of a refused run
  std::vector<nlohmann::json> events;

  // The event types in order.
  std::vector<std::string> types() const;
  // The text of every TEXT_MESSAGE_CONTENT joined.
  std::string text() const;
  // The tool calls: {name, args (parsed), result}, in order.
  std::vector<nlohmann::json> tool_calls() const;
};

// The thread the helpers below run in unless told otherwise.
inline constexpr std::string_view kDefaultThread = "geral:test";

// The run input the app sends, with message as its newest user message.
nlohmann::json run_input(std::string_view message, std::string_view thread_id = kDefaultThread);

AgentRun run_agent(const TestServer& server, std::string_view token, const nlohmann::json& input,
                   std::string_view query = "");

// A run of the message with the app's run input.
AgentRun ask(const TestServer& server, std::string_view token, std::string_view message,
             std::string_view query = "");

// A run of the message in the conversation thread_id.
AgentRun ask_in(const TestServer& server, std::string_view token, std::string_view thread_id,
                std::string_view message);

}  // namespace tevra::test_support
