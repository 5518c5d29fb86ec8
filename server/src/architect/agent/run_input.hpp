#pragma once
// The body of an agent run as the app sends it: {threadId, runId, state,
// messages, tools, context, forwardedProps}. The app sends only the newest
// message; the run answers the last user message with text.

#include <string>

#include <nlohmann/json.hpp>

namespace tevra::architect {

inline constexpr std::size_t kMaxMessageLength = 20000;  // characters
// The app's conversation ids are UUIDs or "geral:" and one; the server keeps
// a thread under each, so an id is bounded like any stored text.
inline constexpr std::size_t kMaxThreadIdLength = 200;  // characters

struct RunInput {
  std::string thread_id;
  std::string run_id;
  std::string message;  // the last user message's text
};

// Throws http::ApiError 422 listing every problem: a missing or mistyped
// member, an empty or overlong thread id, no user message with text, a
// message over the limit, a tool the server does not have.
RunInput read_run_input(const nlohmann::json& body);

}  // namespace tevra::architect
