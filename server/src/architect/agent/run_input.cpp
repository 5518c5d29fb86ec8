/*
 * Validates an agent run's body and keeps the three things the server uses: the thread id, the run
 * id and the last user message's trimmed text. require_shape checks the members and their kinds
 * first. The remaining checks collect issues with their JSON locations, and all of them are thrown
 * together as one error.
 */
#include "architect/agent/run_input.hpp"

#include <array>

#include "architect/texts.hpp"
#include "architect/tools/toolbox.hpp"
#include "common/text.hpp"
#include "http/json_fields.hpp"

namespace tevra::architect {

namespace {

using http::Field;
using http::JsonKind;

constexpr std::array kRunFields{
    Field{"threadId", JsonKind::text},         Field{"runId", JsonKind::text},
    Field{"state", JsonKind::object, false},   Field{"messages", JsonKind::list},
    Field{"tools", JsonKind::list, false},     Field{"context", JsonKind::list, false},
    Field{"forwardedProps", JsonKind::object, false},
};

http::ValidationIssue issue_at(std::vector<nlohmann::json> loc, std::string message,
                               std::string type) {
  return {std::move(loc), std::move(message), std::move(type)};
}

}  // namespace

RunInput read_run_input(const nlohmann::json& body) {
  http::require_shape(body, kRunFields);
  std::vector<http::ValidationIssue> issues;
  RunInput input{body["threadId"], body["runId"], {}};
  std::size_t thread_length = common::utf8_length(input.thread_id);
  if (thread_length == 0 || thread_length > kMaxThreadIdLength) {
    issues.push_back(issue_at({"body", "threadId"}, std::string(texts::kBadThreadId),
                              "value_error"));
  }

  const nlohmann::json& messages = body["messages"];
  bool found = false;
  // Walks backwards and stops at the newest user-role message, even when its content is missing or
  // not text; an earlier user message is never used instead. For [user "a", assistant, user " b "]
  // the message is "b", and an overlong one would be reported at index 2.
  for (std::size_t i = messages.size(); i-- > 0 && !found;) {
    const nlohmann::json& message = messages[i];
    if (!message.is_object() || message.value("role", "") != "user") continue;
    found = true;
    auto content = message.find("content");
    if (content != message.end() && content->is_string()) {
      input.message = std::string(common::trim(content->get<std::string>()));
    }
    // Length counts UTF-8 characters after trimming, so surrounding blanks do not count towards
    // the limit.
    if (common::utf8_length(input.message) > kMaxMessageLength) {
      issues.push_back(issue_at({"body", "messages", i, "content"},
                                std::string(texts::kMessageTooLong), "string_too_long"));
    }
  }
  if (input.message.empty()) {
    issues.push_back(issue_at({"body", "messages"}, std::string(texts::kNoUserMessage),
                              "value_error"));
  }

  if (body.contains("tools")) {
    const nlohmann::json& tools = body["tools"];
    for (std::size_t i = 0; i < tools.size(); ++i) {
      const nlohmann::json& tool = tools[i];
      // A non-object entry, or one without a name, checks as the empty name and is reported like
      // any unknown tool.
      std::string name = tool.is_object() ? tool.value("name", "") : "";
      if (!is_tool(name)) {
        issues.push_back(issue_at({"body", "tools", i, "name"},
                                  std::string(texts::kUnknownClientTool) + name, "value_error"));
      }
    }
  }
  if (!issues.empty()) throw http::ApiError::invalid(issues);
  return input;
}

}  // namespace tevra::architect
