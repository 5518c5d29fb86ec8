// The assistant backed by an OpenAI-compatible endpoint: a small fake one on
// loopback asks for tools, gets their results and answers; the run streams
// it all as the local agent's runs are streamed.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>

#include "support/agent_run.hpp"
#include "support/fake_upstream.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// A chat completions endpoint that plays a script: each request gets the
// next answer; every request body is kept for the test to read.
class FakeModel {
public:
  // Each request body is parsed and kept, and its Authorization header recorded. The reply is the
  // scripted answer at the same position; once the script runs out, the last answer repeats, which
  // the tool-loop test relies on.
  explicit FakeModel(std::vector<json> answers)
      : answers_(std::move(answers)), upstream_([this](httplib::Server& server) {
          server.Post("/v1/chat/completions",
                      [this](const httplib::Request& request, httplib::Response& response) {
                        // The handler runs on the fake server's threads while the test may call
                        // requests(), so all shared state is read and written under mutex_.
                        std::lock_guard lock(mutex_);
                        requests_.push_back(json::parse(request.body));
                        authorization_ = request.get_header_value("Authorization");
                        // With 2 answers, the third request gives min(3, 2) - 1 = 1, so the last
                        // answer is served again.
                        std::size_t index = std::min(requests_.size(), answers_.size()) - 1;
                        response.set_content(answers_[index].dump(), "application/json");
                      });
        }) {}

  // The /v1 suffix matches the prefix the server puts before /chat/completions.
  std::string base_url() const { return upstream_.origin() + "/v1"; }
  // Returns a copy taken under the lock, so the caller reads it without racing the handler.
  std::vector<json> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::string authorization() {
    std::lock_guard lock(mutex_);
    return authorization_;
  }

private:
  std::mutex mutex_;
  std::vector<json> answers_;
  std::vector<json> requests_;
  std::string authorization_;
  FakeUpstream upstream_;  // last: stops before the state its handler uses goes
};

// The arguments go in as a JSON string, not an object, as chat completions carries them; the
// server has to parse that string.
json tool_call(std::string_view id, std::string_view name, json arguments) {
  return {{"id", id},
          {"type", "function"},
          {"function", {{"name", name}, {"arguments", arguments.dump()}}}};
}

// Wraps a message as the single choice at index 0 of a completion.
json answer_with(json message) {
  return {{"choices", json::array({{{"index", 0}, {"message", std::move(message)}}})}};
}

TEST(ModelAgentTest, TheModelsToolCallsRunOnTheAccountAndItsAnswerIsStreamed) {
  // The first answer asks for one real tool and one the server lacks; the second gives the final
  // text.
  FakeModel model({
      answer_with({{"role", "assistant"},
                   {"content", nullptr},
                   {"tool_calls", json::array({tool_call("call_1", "create_card",
                                                         {{"title", "Estudar álgebra"},
                                                          {"difficulty", 3}}),
                                               tool_call("call_2", "launch_rockets", {})})}}),
      answer_with({{"role", "assistant"}, {"content", "Criei a tarefa Estudar álgebra."}}),
  });
  // The model name and key set here are checked later in the request body and the Authorization
  // header.
  TestServer server({.assistant = {.model = {.base_url = model.base_url(),
                                             .model = "modelo-local",
                                             .api_key = "chave-de-teste"}}});
  TestAccount ana = server.sign_up();

  AgentRun run = ask(server, ana.token, "crie uma tarefa para estudar álgebra");
  ASSERT_EQ(run.status, 200);
  EXPECT_EQ(run.types().front(), "RUN_STARTED");
  EXPECT_EQ(run.types().back(), "RUN_FINISHED");
  auto calls = run.tool_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]["name"], "create_card");
  EXPECT_EQ(calls[0]["args"]["title"], "Estudar álgebra");
  EXPECT_NE(calls[0]["result"].get<std::string>().find("✅ Tarefa criada"), std::string::npos);
  EXPECT_EQ(calls[1]["name"], "launch_rockets");
  // An unknown tool does not end the run: its call is reported with an error result, and that same
  // text goes back to the model.
  EXPECT_EQ(calls[1]["result"], "Erro: Ferramenta desconhecida: launch_rockets");
  EXPECT_EQ(run.text(), "Criei a tarefa Estudar álgebra.");

  // The tool ran on Ana's real board: the first column holds exactly the new card.
  auto board = json_of(server.client().Get("/api/v1/board", bearer(ana.token)));
  ASSERT_EQ(board["columns"][0]["cards"].size(), 1u);
  EXPECT_EQ(board["columns"][0]["cards"][0]["title"], "Estudar álgebra");

  auto requests = model.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["model"], "modelo-local");
  // messages[0] is the system prompt, so the user's text sits at index 1.
  EXPECT_EQ(requests[0]["messages"][1]["content"], "crie uma tarefa para estudar álgebra");
  bool offers_create = false;
  for (const json& tool : requests[0]["tools"]) {
    offers_create |= tool["function"]["name"] == "create_card";
  }
  EXPECT_TRUE(offers_create);
  const json& second = requests[1]["messages"];
  ASSERT_EQ(second.size(), 5u);  // system, user, assistant's calls, two results
  // Each result is a "tool" message tied to its call by tool_call_id, in the order the calls came.
  EXPECT_EQ(second[3]["role"], "tool");
  EXPECT_EQ(second[3]["tool_call_id"], "call_1");
  EXPECT_EQ(second[4]["content"], "Erro: Ferramenta desconhecida: launch_rockets");
  EXPECT_EQ(model.authorization(), "Bearer chave-de-teste");
}

// The history sent to the model is drawn only from earlier turns with the same account and
// conversation id.
TEST(ModelAgentTest, TheModelReadsItsOwnConversationAsTheChatHistory) {
  FakeModel model({
      answer_with({{"role", "assistant"}, {"content", "Prazer, Ana."}}),
      answer_with({{"role", "assistant"}, {"content", "Oi, Bruno."}}),
      answer_with({{"role", "assistant"}, {"content", "Olá de novo."}}),
      answer_with({{"role", "assistant"}, {"content", "Seu nome é Ana."}}),
  });
  TestServer server({.assistant = {.model = {.base_url = model.base_url()}}});
  TestAccount ana = server.sign_up("Ana");
  TestAccount bruno = server.sign_up("Bruno");

  ask_in(server, ana.token, "conversa-1", "Meu nome é Ana.");
  ask_in(server, bruno.token, "conversa-1", "Meu nome é Bruno.");  // same id, other account
  ask_in(server, ana.token, "conversa-2", "Olá!");
  AgentRun run = ask_in(server, ana.token, "conversa-1", "Qual é o meu nome?");
  EXPECT_EQ(run.text(), "Seu nome é Ana.");

  auto requests = model.requests();
  ASSERT_EQ(requests.size(), 4u);
  // Bruno reused Ana's conversation id, yet his request carries none of her turns.
  EXPECT_EQ(requests[1]["messages"].size(), 2u);  // Bruno's first run: system and his message
  // The fourth request holds the system prompt, Ana's first message, the model's reply to it, and
  // the new question. Her "conversa-2" turn and Bruno's are both absent.
  const json& messages = requests[3]["messages"];
  ASSERT_EQ(messages.size(), 4u) << messages.dump(1);
  EXPECT_EQ(messages[0]["role"], "system");
  EXPECT_EQ(messages[1], (json{{"role", "user"}, {"content", "Meu nome é Ana."}}));
  EXPECT_EQ(messages[2], (json{{"role", "assistant"}, {"content", "Prazer, Ana."}}));
  EXPECT_EQ(messages[3], (json{{"role", "user"}, {"content", "Qual é o meu nome?"}}));
}

// The game's read tools are offered to the model. Tools the server lacks are left out of the
// offer, and are answered as unknown when called anyway.
TEST(ModelAgentTest, TheGameReadsAreOfferedAndToolsThisServerLacksAreAnsweredAsUnknown) {
  FakeModel model({
      answer_with({{"role", "assistant"},
                   {"content", ""},
                   {"tool_calls", json::array({tool_call("c1", "check_daily_survival", {}),
                                               tool_call("c2", "get_exp_log", {{"limit", 500}}),
                                               tool_call("c3", "list_inventory", {})})}}),
      answer_with({{"role", "assistant"}, {"content", "Feito."}}),
  });
  TestServer server({.assistant = {.model = {.base_url = model.base_url()}}});
  TestAccount ana = server.sign_up();
  AgentRun run = ask(server, ana.token, "como estou hoje?");
  auto calls = run.tool_calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NE(calls[0]["result"].get<std::string>().find("Hoje: `"), std::string::npos);
  // A limit of 500 is refused by the tool's own argument check with an error, not clamped into
  // range.
  EXPECT_EQ(calls[1]["result"], "Erro: O limite vai de 1 a 60.");
  EXPECT_EQ(calls[2]["result"], "Erro: Ferramenta desconhecida: list_inventory");

  std::set<std::string> offered;
  json first_request = model.requests().at(0);
  for (const json& tool : first_request["tools"]) {
    offered.insert(tool["function"]["name"].get<std::string>());
  }
  for (const char* name : {"list_active_quests", "list_recurring_quests", "get_exp_log",
                           "check_daily_survival", "get_active_penalties", "view_board"}) {
    EXPECT_TRUE(offered.contains(name)) << name;
  }
  for (const char* name : {"list_inventory", "list_skills", "study_ask", "list_shadows"}) {
    EXPECT_FALSE(offered.contains(name)) << name;
  }
}

TEST(ModelAgentTest, AnEndpointThatDoesNotAnswerEndsTheRunWithItsError) {
  // Nothing listens on port 1 of the loopback: the connection is refused at once.
  TestServer server({.assistant = {.model = {.base_url = "http://127.0.0.1:1/v1"}}});
  TestAccount ana = server.sign_up();
  AgentRun run = ask(server, ana.token, "Status");
  // The stream has already begun, so the HTTP status is 200 and the failure arrives as a RUN_ERROR
  // event instead of RUN_FINISHED.
  ASSERT_EQ(run.status, 200);
  ASSERT_EQ(run.types(), (std::vector<std::string>{"RUN_STARTED", "RUN_ERROR"}));
  EXPECT_EQ(run.events[1]["message"],
            "O modelo configurado não respondeu. Tente novamente em instantes.");
}

TEST(ModelAgentTest, AModelThatKeepsAskingForToolsIsCutOff) {
  // A single scripted answer that FakeModel repeats forever, asking for check_stamina on every
  // round.
  FakeModel model(std::vector<json>{answer_with(
      {{"role", "assistant"},
       {"content", ""},
       {"tool_calls", json::array({tool_call("again", "check_stamina", json::object())})}})});
  TestServer server({.assistant = {.model = {.base_url = model.base_url()}}});
  TestAccount ana = server.sign_up();
  AgentRun run = ask(server, ana.token, "Status");
  EXPECT_EQ(run.types().back(), "RUN_ERROR");
  // The server runs 6 tool calls before stopping the loop and ending the run with RUN_ERROR.
  EXPECT_EQ(run.tool_calls().size(), 6u);
  EXPECT_EQ(run.events.back()["message"], "O modelo pediu ferramentas demais nesta resposta.");
}

}  // namespace
}  // namespace tevra::test_support
