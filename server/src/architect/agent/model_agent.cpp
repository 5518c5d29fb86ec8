/*
 * Answers a run through a chat completions endpoint, in rounds. answer builds the message list
 * from a system prompt, the thread's history and the new message. complete posts that list with
 * every tool spec and returns the first choice's message. A reply with tool calls is streamed,
 * each call runs through the toolbox, and its result is appended as a tool message for the next
 * round; a reply without calls is the final text. Any transport, status or shape problem is logged
 * and surfaces as a RunFailure with the same unavailable text.
 */
#include "architect/agent/model_agent.hpp"

#include <httplib.h>

#include <stdexcept>

#include "architect/texts.hpp"
#include "common/dates.hpp"
#include "common/log.hpp"
#include "common/time.hpp"

namespace tevra::architect {

namespace {

// Rounds of tool calls one answer may take before it is cut off.
constexpr int kMaxRounds = 6;
// With stream off, a whole completion arrives in one response, so reading may wait up to two
// minutes while connecting gives up after five seconds.
constexpr auto kConnectTimeout = std::chrono::seconds(5);
constexpr auto kReadTimeout = std::chrono::seconds(120);

std::string system_prompt(bool guided, std::string_view today) {
  std::string prompt =
      "Você é o assistente do tevra, um ambiente de estudos, projetos e tarefas. Responda em "
      "português do Brasil, curto e direto. Use as ferramentas para ler e mudar o quadro de "
      "tarefas e as sprints do usuário e para ler o status do dia, as metas, os pontos e a "
      "atividade diária; nunca invente dados. Hoje é " +
      std::string(today) + ".";
  if (guided) {
    prompt += " Esta conversa é uma sessão guiada de foco: ajude o usuário a estudar a tarefa "
              "da sessão, um passo por vez.";
  }
  return prompt;
}

nlohmann::json tool_list() {
  nlohmann::json list = nlohmann::json::array();
  for (const ToolSpec& spec : tool_specs()) {
    list.push_back({{"type", "function"},
                    {"function",
                     {{"name", spec.name},
                      {"description", spec.description},
                      {"parameters", spec.parameters}}}});
  }
  return list;
}

// A message that only calls tools may carry null content; anything but a string reads as empty
// text.
std::string text_of(const nlohmann::json& message) {
  auto content = message.find("content");
  return content != message.end() && content->is_string() ? content->get<std::string>() : "";
}

// A call's arguments: JSON text by the protocol, though some servers send
// the object itself. Arguments that do not parse count as none; the tool
// then says what it is missing.
nlohmann::json arguments_of(const nlohmann::json& function) {
  auto arguments = function.find("arguments");
  if (arguments == function.end()) return nlohmann::json::object();
  if (arguments->is_object()) return *arguments;
  if (!arguments->is_string()) return nlohmann::json::object();
  auto parsed = nlohmann::json::parse(arguments->get<std::string>(), nullptr, false);
  return parsed.is_object() ? parsed : nlohmann::json::object();
}

}  // namespace

// url_ is built from endpoint_ after the move, which works because endpoint_ is declared before
// url_; swapping those members would parse a moved-from URL.
ModelAgent::ModelAgent(const Toolbox& tools, generation::ModelEndpoint endpoint)
    : tools_(tools),
      endpoint_(std::move(endpoint)),
      url_(common::split_endpoint_url(endpoint_.base_url, "model endpoint")) {}

nlohmann::json ModelAgent::complete(const nlohmann::json& messages) const {
  httplib::Client client(url_.origin);
  client.set_connection_timeout(kConnectTimeout);
  client.set_read_timeout(kReadTimeout);
  httplib::Headers headers;
  if (!endpoint_.api_key.empty()) {
    headers.emplace("Authorization", "Bearer " + endpoint_.api_key);
  }
  nlohmann::json body{{"model", endpoint_.model},
                      {"messages", messages},
                      {"tools", tool_list()},
                      {"stream", false}};
  // The path part of the base URL prefixes the route, so a base ending in /v1 posts to
  // /v1/chat/completions.
  auto result = client.Post(url_.path + "/chat/completions", headers, body.dump(), "application/json");
  if (!result) {
    common::log_error("model endpoint", httplib::to_string(result.error()));
    throw RunFailure(std::string(texts::kModelUnavailable));
  }
  if (result->status != 200) {
    common::log_error("model endpoint", "HTTP " + std::to_string(result->status));
    throw RunFailure(std::string(texts::kModelUnavailable));
  }
  // Parsing without exceptions marks bad JSON as discarded, which the check below turns into the
  // same failure as a missing message.
  auto reply = nlohmann::json::parse(result->body, nullptr, false);
  if (reply.is_discarded() || !reply.contains("choices") || !reply["choices"].is_array() ||
      reply["choices"].empty() || !reply["choices"][0].contains("message") ||
      !reply["choices"][0]["message"].is_object()) {
    common::log_error("model endpoint", "an answer without a message");
    throw RunFailure(std::string(texts::kModelUnavailable));
  }
  return reply["choices"][0]["message"];
}

void ModelAgent::answer(const RunRequest& request, RunStream& stream) {
  std::int64_t now = common::unix_now();
  nlohmann::json messages = nlohmann::json::array(
      {{{"role", "system"}, {"content", system_prompt(request.guided, common::local_day(now))}}});
  // Every role other than user is handed on as assistant.
  for (const Turn& turn : request.history) {
    // An answer that failed before saying anything has nothing to hand on.
    if (turn.content.empty()) continue;
    messages.push_back(
        {{"role", turn.role == Role::user ? "user" : "assistant"}, {"content", turn.content}});
  }
  messages.push_back({{"role", "user"}, {"content", request.message}});
  // The whole list is sent again each round and grows by the assistant's calls and their results,
  // so the model sees what its tools returned. The loop stops after six rounds or once the client
  // is gone.
  for (int round = 0; round < kMaxRounds && stream.connected(); ++round) {
    nlohmann::json message = complete(messages);
    std::string text = text_of(message);
    auto calls = message.find("tool_calls");
    if (calls == message.end() || !calls->is_array() || calls->empty()) {
      stream.text(text);
      return;
    }
    // Text said alongside tool calls goes out first, followed by a blank line so the next text
    // does not run on from it.
    if (!text.empty()) stream.text(text + "\n\n");
    messages.push_back({{"role", "assistant"}, {"content", text}, {"tool_calls", *calls}});
    for (const nlohmann::json& call : *calls) {
      if (!call.is_object()) continue;
      std::string id = call.value("id", "");
      nlohmann::json function = call.value("function", nlohmann::json::object());
      std::string name = function.is_object() ? function.value("name", "") : "";
      nlohmann::json args = arguments_of(function);
      stream.tool_call(id, name, args);
      ToolResult result = tools_.run(request.user_id, name, args, now);
      stream.tool_result(id, result.content, result.cards);
      messages.push_back({{"role", "tool"}, {"tool_call_id", id}, {"content", result.content}});
    }
  }
  // Six rounds that are still calling tools become the run's error; a client that has left gets no
  // error, since nothing would reach it.
  if (stream.connected()) throw RunFailure(std::string(texts::kModelTooManySteps));
}

}  // namespace tevra::architect
