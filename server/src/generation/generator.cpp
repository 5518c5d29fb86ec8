/*
 * Produces generated content either from a language model or from the task's local writer.
 * ask_model posts one chat completion, takes the first choice's message content, trims it to the
 * outermost braces and parses it as JSON; run then checks it against the task's schema. Any
 * exception or schema problem becomes the fallback reason, which is logged, and the local writer
 * is used instead; its output must also pass the check or run throws std::logic_error. The trace
 * records the engine, that reason, and the elapsed milliseconds on the steady clock.
 */
#include "generation/generator.hpp"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

#include "common/log.hpp"

namespace tevra::generation {

namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(5);
// Bounds how long a single answer from the model may take before the request fails and the local
// writer takes over.
constexpr auto kReadTimeout = std::chrono::seconds(90);
// Appended to the task's instructions in the system message, alongside the json_object response
// format.
constexpr std::string_view kJsonOnly =
    "\n\nResponda somente com um objeto JSON válido, sem texto antes ou depois.";

std::int64_t milliseconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

// The message content of a chat completion, which may sit in a Markdown
// code fence although JSON alone was asked for.
std::string unfenced(std::string text) {
  // Keeps the text from the first opening brace to the last closing brace, so a fenced answer like
  // ```json {"a":1} ``` becomes {"a":1}; without such a pair the text is returned as is and fails
  // parsing later.
  auto open = text.find('{');
  auto close = text.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return text;
  return text.substr(open, close - open + 1);
}

}  // namespace

Generator::Generator(ModelEndpoint endpoint) : endpoint_(std::move(endpoint)) {
  // url_ is set only when base_url is non-empty, the same test has_model uses, so ask_model only
  // dereferences url_ after run has checked has_model.
  if (!endpoint_.base_url.empty()) {
    url_ = common::split_endpoint_url(endpoint_.base_url, "model endpoint");
  }
}

nlohmann::json Generator::ask_model(const Task& task) const {
  httplib::Client client(url_->origin);
  client.set_connection_timeout(kConnectTimeout);
  client.set_read_timeout(kReadTimeout);
  httplib::Headers headers;
  if (!endpoint_.api_key.empty()) {
    headers.emplace("Authorization", "Bearer " + endpoint_.api_key);
  }
  nlohmann::json body{
      {"model", endpoint_.model},
      {"messages",
       nlohmann::json::array({{{"role", "system"}, {"content", task.instructions + std::string(kJsonOnly)}},
                              {{"role", "user"}, {"content", task.input.dump()}}})},
      {"response_format", {{"type", "json_object"}}},
      {"stream", false}};
  // The request path is the base URL's path followed by /chat/completions.
  auto result =
      client.Post(url_->path + "/chat/completions", headers, body.dump(), "application/json");
  if (!result) throw std::runtime_error("unreachable: " + httplib::to_string(result.error()));
  if (result->status != 200) throw std::runtime_error("HTTP " + std::to_string(result->status));
  // Parsing without exceptions yields a discarded value on bad JSON, which then fails the object
  // checks below and ends as the missing-message error.
  auto reply = nlohmann::json::parse(result->body, nullptr, false);
  const nlohmann::json* content = nullptr;
  if (reply.is_object() && reply.contains("choices") && reply["choices"].is_array() &&
      !reply["choices"].empty() && reply["choices"][0].is_object()) {
    const auto& message = reply["choices"][0].value("message", nlohmann::json::object());
    if (message.is_object() && message.contains("content") && message["content"].is_string()) {
      content = &reply["choices"][0]["message"]["content"];
    }
  }
  if (content == nullptr) throw std::runtime_error("an answer without a message");
  auto output = nlohmann::json::parse(unfenced(content->get<std::string>()), nullptr, false);
  if (output.is_discarded()) throw std::runtime_error("an answer that is not JSON");
  return output;
}

Generated Generator::run(const Task& task) const {
  auto start = std::chrono::steady_clock::now();
  std::optional<std::string> fallback;
  if (has_model()) {
    try {
      nlohmann::json output = ask_model(task);
      auto problem = task.check(output);
      if (!problem) {
        // The model's output is used only when the check reports no problem; the trace then
        // carries no fallback.
        return {std::move(output), {endpoint_.model, std::nullopt, milliseconds_since(start)}};
      }
      fallback = "the model's " + task.kind + " does not fit the schema: " + *problem;
    } catch (const std::exception& failure) {
      fallback = failure.what();
    }
    // Reached only after the model failed, so the fallback reason is always set here.
    common::log_error("generation", task.kind + " written locally; " + *fallback);
  }
  nlohmann::json output = task.write_locally();
  // A local output that does not fit is a program error rather than a model failure, so there is
  // nothing left to fall back to.
  if (auto problem = task.check(output)) {
    throw std::logic_error("the local " + task.kind + " does not fit the schema: " + *problem);
  }
  return {std::move(output), {std::string(kLocalEngine), fallback, milliseconds_since(start)}};
}

}  // namespace tevra::generation
