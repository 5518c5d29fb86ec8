/*
 * Helpers that drive one chat run over HTTP and read back what it streamed. run_input builds the
 * request body, run_agent posts it, and the reply body is cut into JSON events kept in AgentRun.
 * The AgentRun methods then fold those events into the list of types, the joined message text, or
 * the tool calls with their arguments and results. ask and ask_in only differ in the thread they
 * pass to run_input.
 */
#include "support/agent_run.hpp"

namespace tevra::test_support {

std::vector<std::string> AgentRun::types() const {
  std::vector<std::string> types;
  for (const auto& event : events) types.push_back(event.value("type", ""));
  return types;
}

std::string AgentRun::text() const {
  std::string text;
  for (const auto& event : events) {
    if (event.value("type", "") == "TEXT_MESSAGE_CONTENT") text += event.value("delta", "");
  }
  return text;
}

std::vector<nlohmann::json> AgentRun::tool_calls() const {
  std::vector<nlohmann::json> calls;
  for (const auto& event : events) {
    std::string type = event.value("type", "");
    if (type == "TOOL_CALL_START") {
      // Arguments start as an empty string because they arrive in pieces: each TOOL_CALL_ARGS
      // delta is appended to the most recently started call. They are parsed only after every
      // event is read.
      calls.push_back({{"id", event["toolCallId"]}, {"name", event["toolCallName"]}, {"args", ""}});
    } else if (type == "TOOL_CALL_ARGS" && !calls.empty()) {
      calls.back()["args"] = calls.back()["args"].get<std::string>() + event.value("delta", "");
    } else if (type == "TOOL_CALL_RESULT") {
      for (auto& call : calls) {
        // The result is matched by id, not by position, so it reaches its call even when other
        // events come in between.
        if (call["id"] == event["toolCallId"]) call["result"] = event["content"];
      }
    }
  }
  // The joined pieces are parsed as one JSON value. A call that received no TOOL_CALL_ARGS keeps
  // "", and parsing that throws.
  for (auto& call : calls) call["args"] = nlohmann::json::parse(call["args"].get<std::string>());
  return calls;
}

nlohmann::json run_input(std::string_view message, std::string_view thread_id) {
  return {{"threadId", thread_id},
          {"runId", "run-1"},
          {"state", nlohmann::json::object()},
          {"messages", {{{"id", "m1"}, {"role", "user"}, {"content", message}}}},
          {"tools", nlohmann::json::array()},
          {"context", nlohmann::json::array()},
          {"forwardedProps", nlohmann::json::object()}};
}

AgentRun run_agent(const TestServer& server, std::string_view token, const nlohmann::json& input,
                   std::string_view query) {
  auto client = server.client();
  auto result = client.Post("/api/v1/chat/agui" + std::string(query), bearer(token), input.dump(),
                            "application/json");
  AgentRun run;
  // With no HTTP response at all, status stays 0 and there are no events.
  if (!result) return run;
  run.status = result->status;
  run.content_type = result->get_header_value("Content-Type");
  // A refused run carries no stream, so its JSON body goes to error_body and events stay empty.
  if (run.status != 200) {
    run.error_body = json_of(result);
    return run;
  }
  std::string_view body = result->body;
  while (!body.empty()) {
    // Blocks end at a blank line. A last block without one still counts, because npos makes substr
    // take the rest.
    auto end = body.find("\n\n");
    std::string_view block = body.substr(0, end);
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 2);
    while (!block.empty()) {
      auto line_end = block.find('\n');
      std::string_view line = block.substr(0, line_end);
      block = line_end == std::string_view::npos ? std::string_view() : block.substr(line_end + 1);
      // Only "data:" lines hold events; any other line is skipped. The space left after the
      // five-character prefix is whitespace that the JSON parser accepts.
      if (line.starts_with("data:")) run.events.push_back(nlohmann::json::parse(line.substr(5)));
    }
  }
  return run;
}

AgentRun ask(const TestServer& server, std::string_view token, std::string_view message,
             std::string_view query) {
  return run_agent(server, token, run_input(message), query);
}

AgentRun ask_in(const TestServer& server, std::string_view token, std::string_view thread_id,
                std::string_view message) {
  return run_agent(server, token, run_input(message, thread_id));
}

}  // namespace tevra::test_support
