// The assistant over real HTTP with the local agent: the order of a run's
// events, what its tools do to the board and the game, bad run input, and
// the small routes beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "support/agent_run.hpp"
#include "support/sse_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Prefixes the API root, sends the account's bearer token and returns the parsed JSON body.
json get(const TestServer& server, const TestAccount& account, const std::string& path) {
  return json_of(server.client().Get("/api/v1" + path, bearer(account.token)));
}

// Every card on the board: {title, list, difficulty, due}.
std::vector<json> board_cards(const TestServer& server, const TestAccount& account) {
  // Flattens every column into one list, keeping the order in which the board lists its columns
  // and cards.
  std::vector<json> cards;
  json board = get(server, account, "/board");
  for (const json& column : board["columns"]) {
    for (const json& card : column["cards"]) cards.push_back(card);
  }
  return cards;
}

// Matches the title exactly and returns the first match as a copy. nullopt means no card has that
// title, which the tests use to prove a deletion.
std::optional<json> card_titled(const TestServer& server, const TestAccount& account,
                                std::string_view title) {
  for (json& card : board_cards(server, account)) {
    if (card["title"] == title) return card;
  }
  return std::nullopt;
}

// Reads the account's own profile, so the points reflect everything credited up to that moment.
int exp_total(const TestServer& server, const TestAccount& account) {
  return get(server, account, "/game/profile/" + account.user_id)["exp_total"];
}

TEST(AgentRunTest, ACreateRequestStreamsItsEventsInOrderAndTheCardReachesTheBoardLive) {
  TestServer server;
  TestAccount ana = server.sign_up();
  // The live stream is opened before the run, so the CARD CREATED event the run causes cannot be
  // sent before anyone listens.
  SseClient live(server.port(), server.stream_path(ana.token));
  ASSERT_TRUE(live.next());  // the stream's greeting

  AgentRun run = ask(server, ana.token, "crie uma tarefa Revisar relatório com dificuldade 3");
  ASSERT_EQ(run.status, 200);
  EXPECT_EQ(run.content_type, "text/event-stream");
  // Expected shape: one reasoning block, a text message, one tool call with its result, a closing
  // text message, then the end of the run.
  const std::vector<std::string> expected{
      "RUN_STARTED",          "REASONING_START",         "REASONING_MESSAGE_START",
      "REASONING_MESSAGE_CONTENT", "REASONING_MESSAGE_END", "REASONING_END",
      "TEXT_MESSAGE_START",   "TEXT_MESSAGE_CONTENT",    "TEXT_MESSAGE_CONTENT",
      "TEXT_MESSAGE_END",     "TOOL_CALL_START",         "TOOL_CALL_ARGS",
      "TOOL_CALL_END",        "TOOL_CALL_RESULT",        "TEXT_MESSAGE_START",
      "TEXT_MESSAGE_CONTENT", "TEXT_MESSAGE_CONTENT",    "TEXT_MESSAGE_END",
      "RUN_FINISHED"};
  std::vector<std::string> types = run.types();
  // Text arrives in pieces; compare with runs of content collapsed.
  auto collapse = [](std::vector<std::string> list) {
    // std::unique drops adjacent repeats, so START, CONTENT, CONTENT, CONTENT, END and START,
    // CONTENT, END compare equal however the text was split.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
  };
  EXPECT_EQ(collapse(types), collapse(expected));
  // The first event carries the thread id and the last carries the run id, so both ends of the run
  // are tied to the request.
  EXPECT_EQ(run.events.front()["threadId"], "geral:test");
  EXPECT_EQ(run.events.back()["runId"], "run-1");

  auto calls = run.tool_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["name"], "create_card");
  EXPECT_EQ(calls[0]["args"]["title"], "Revisar relatório");
  EXPECT_NE(calls[0]["result"].get<std::string>().find("✅ Tarefa criada"), std::string::npos);
  EXPECT_NE(calls[0]["result"].get<std::string>().find("- (3) Revisar relatório [To Do]"),
            std::string::npos);

  auto card = card_titled(server, ana, "Revisar relatório");
  ASSERT_TRUE(card);
  EXPECT_EQ((*card)["difficulty"], 3);
  EXPECT_EQ((*card)["list"], "To Do");
  // Creating a difficulty-3 card costs 13 stamina from a fresh account's 100.
  EXPECT_EQ(get(server, ana, "/game/profile/" + ana.user_id)["stamina_current"], 100 - 13);

  bool card_created = false;
  // Skips other live events and stops at the first CARD CREATED, or after 2 s with no event.
  while (auto event = live.next(std::chrono::milliseconds(2000))) {
    json data = json::parse(event->data);
    if (data.value("event_type", "") == "CARD" && data.value("event", "") == "CREATED") {
      card_created = true;
      break;
    }
  }
  EXPECT_TRUE(card_created);
}

TEST(AgentRunTest, RequestsChangeTheBoardAndThePointsThroughTheirTools) {
  TestServer server;
  TestAccount ana = server.sign_up();
  for (std::string_view request : {"crie uma tarefa Revisar relatório com dificuldade 3",
                                   "crie uma tarefa Pagar boleto com dificuldade 1",
                                   "crie uma tarefa Ler artigo com dificuldade 2 para amanhã"}) {
    ASSERT_EQ(ask(server, ana.token, request).status, 200);
  }
  ASSERT_EQ(board_cards(server, ana).size(), 3u);
  EXPECT_FALSE((*card_titled(server, ana, "Ler artigo"))["due"].is_null());

  // A lowercase request without accents still has to reach "Revisar relatório" and move it.
  ask(server, ana.token, "mova revisar relatorio para Doing");
  EXPECT_EQ((*card_titled(server, ana, "Revisar relatório"))["list"], "Doing");

  int before = exp_total(server, ana);
  AgentRun done = ask(server, ana.token, "conclua Revisar relatório");
  EXPECT_EQ((*card_titled(server, ana, "Revisar relatório"))["list"], "Done");
  // Completing a difficulty-3 card on a fresh account with no penalty credits 30 points, and the
  // reply states the amount.
  EXPECT_EQ(exp_total(server, ana), before + 30);
  EXPECT_NE(done.text().find("+30 pontos"), std::string::npos) << done.text();

  // Completing it again moves nothing and pays nothing.
  ask(server, ana.token, "conclua Revisar relatório");
  EXPECT_EQ(exp_total(server, ana), before + 30);

  // The assistant deletes the card; card_titled returning nothing proves it is gone.
  ask(server, ana.token, "apague o card Pagar boleto");
  EXPECT_FALSE(card_titled(server, ana, "Pagar boleto"));

  AgentRun board = ask(server, ana.token, "Resumo do board");
  std::string listed = board.tool_calls().at(0)["result"];
  // The summary groups cards by list with a count, and a card with a due date shows when it falls
  // due.
  EXPECT_NE(listed.find("📋 **To Do** (1)\n- (2) Ler artigo [To Do] — vence "),
            std::string::npos)
      << listed;
  EXPECT_NE(listed.find("📋 **Done** (1)\n- (3) Revisar relatório [Done]"), std::string::npos);
}

// Two of three cards are completed before finalising, so the sprint must archive exactly those two
// and leave the third on the board.
TEST(AgentRunTest, FinalisingTheSprintArchivesDoneRewardsOnceAndCountsTheSprint) {
  TestServer server;
  TestAccount ana = server.sign_up();
  ask(server, ana.token, "crie uma tarefa Revisar relatório com dificuldade 3");
  ask(server, ana.token, "crie uma tarefa Enviar proposta com dificuldade 5");
  ask(server, ana.token, "crie uma tarefa Ler artigo com dificuldade 2");
  ask(server, ana.token, "conclua Revisar relatório");
  ask(server, ana.token, "conclua Enviar proposta");
  int before = exp_total(server, ana);

  AgentRun run = ask(server, ana.token, "Finalizar sprint");
  auto calls = run.tool_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["name"], "finalize_sprint");
  std::string text = run.text();
  EXPECT_NE(text.find("Sprint 1 finalizada: 2 tarefas foram de Done"), std::string::npos) << text;
  // The widget lists the difficulty-5 card before the difficulty-3 one and ends with the 10-point
  // reward line.
  EXPECT_NE(text.find("🏁 **Sprint 1** (2)\n- (5) Enviar proposta [Done]\n- (3) Revisar relatório "
                      "[Done]\n+10 EXP — "),
            std::string::npos)
      << text;
  EXPECT_EQ(exp_total(server, ana), before + 10);
  auto left = board_cards(server, ana);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]["title"], "Ler artigo");
  json stats = get(server, ana, "/board/stats");
  EXPECT_EQ(stats["sprints_finalized"], 1);
  EXPECT_EQ(stats["cards_completed_total"], 2);  // archived cards still count

  // A second finalise with nothing in Done reports that nothing is left to finalise; the points
  // and the sprint count stay the same.
  AgentRun again = ask(server, ana.token, "Finalizar sprint");
  EXPECT_NE(again.tool_calls().at(0)["result"].get<std::string>().find("nada a finalizar"),
            std::string::npos);
  EXPECT_EQ(exp_total(server, ana), before + 10);
  EXPECT_EQ(get(server, ana, "/board/stats")["sprints_finalized"], 1);

  // The history tool has to show the recorded sprint event with its card count and reward.
  std::string history = ask(server, ana.token, "quantas sprints já fiz?").tool_calls().at(0)["result"];
  EXPECT_NE(history.find("SPRINT.FINALIZED — Sprint 1: 2 tarefas, +10 pontos"), std::string::npos)
      << history;
}

TEST(AgentRunTest, ReadToolsPrintTheirWidgetsAndFindCardsByDeadline) {
  TestServer server;
  TestAccount ana = server.sign_up();
  auto client = server.client();
  // Cards are made through the REST routes rather than the assistant, so their due dates can be
  // fixed exactly.
  auto create = [&](std::string_view title) {
    auto result = client.Post("/api/v1/board/cards", bearer(ana.token),
                              json{{"title", title}, {"difficulty", 2}}.dump(), "application/json");
    return json_of(result)["card"]["id"].get<std::string>();
  };
  auto set_due = [&](const std::string& id, std::string_view due) {
    client.Patch("/api/v1/board/cards/" + id, bearer(ana.token), json{{"due", due}}.dump(),
                 "application/json");
  };
  // A date long past, one far in the future and one card with no date, so the deadline checks hold
  // whatever day the test runs.
  set_due(create("Atrasada"), "2020-01-10");
  set_due(create("Distante"), "2099-01-10");
  create("Sem prazo");

  std::string overdue = ask(server, ana.token, "Cards atrasados").tool_calls().at(0)["result"];
  EXPECT_TRUE(overdue.starts_with("🔴 **Tarefas atrasadas** (1)\n- (2) Atrasada [To Do] — venceu "))
      << overdue;
  // How late a card is comes out in hours, so the widget ends with the hours-ago phrase.
  EXPECT_TRUE(overdue.ends_with("h atrás)"));

  // "This week" includes the overdue card but leaves out the far-future card and the card with no
  // date.
  std::string soon = ask(server, ana.token, "o que vence esta semana?").tool_calls().at(0)["result"];
  EXPECT_NE(soon.find("Atrasada"), std::string::npos);
  EXPECT_EQ(soon.find("Distante"), std::string::npos);
  EXPECT_EQ(soon.find("Sem prazo"), std::string::npos);

  std::string status = ask(server, ana.token, "Status").tool_calls().at(0)["result"];
  // A fresh account shows an empty ten-cell bar at 0/100 EXP.
  EXPECT_NE(status.find("🧭 *Seu dia* 🧭\nEXP: `░░░░░░░░░░` 0/100 (0%)\nStamina: `"),
            std::string::npos)
      << status;
  EXPECT_NE(status.find("⭐ LV: `1` 🔥 SEQ: `0` ✅ HOJE: `0`"), std::string::npos) << status;
}

// Both titles contain "Relatório", so the bare "relatorio" matches two cards and must be refused
// as ambiguous.
TEST(AgentRunTest, AnAmbiguousOrUnknownCardIsReportedAndNothingChanges) {
  TestServer server;
  TestAccount ana = server.sign_up();
  ask(server, ana.token, "crie uma tarefa Relatório mensal com dificuldade 2");
  ask(server, ana.token, "crie uma tarefa Relatório anual com dificuldade 2");

  std::string ambiguous = ask(server, ana.token, "conclua relatorio").tool_calls().at(0)["result"];
  EXPECT_NE(ambiguous.find("Mais de uma tarefa corresponde a “relatorio”"), std::string::npos);
  EXPECT_NE(ambiguous.find("- (2) Relatório anual [To Do]"), std::string::npos);
  std::string missing = ask(server, ana.token, "apague Viagem").tool_calls().at(0)["result"];
  // An unknown title yields exactly this error text and no tool side effect.
  EXPECT_EQ(missing, "Erro: Nenhuma tarefa encontrada para “Viagem”.");
  // After the refused requests every card is still in To Do and none was deleted.
  for (const json& card : board_cards(server, ana)) EXPECT_EQ(card["list"], "To Do");
  EXPECT_EQ(board_cards(server, ana).size(), 2u);
}

TEST(AgentRunTest, NotEnoughEnergyIsSaidAndNoCardIsMade) {
  TestServer server;
  TestAccount ana = server.sign_up();
  // The first card uses 89 of the 100 stamina, leaving 11, so a second card with the same cost
  // cannot be paid for.
  ask(server, ana.token, "crie uma tarefa Grande com dificuldade 21");  // 89 of 100
  AgentRun run = ask(server, ana.token, "crie uma tarefa Outra grande com dificuldade 21");
  // The refusal still ends the run normally, with RUN_FINISHED as its last event.
  EXPECT_EQ(run.types().back(), "RUN_FINISHED");
  EXPECT_NE(run.text().find("Energia insuficiente. Necessário: 89 · disponível: 11"),
            std::string::npos)
      << run.text();
  EXPECT_EQ(board_cards(server, ana).size(), 1u);
}

TEST(AgentRunTest, AGuidedConversationStartsWithASessionPlan) {
  TestServer server;
  TestAccount ana = server.sign_up();
  // The mestre query flag turns on guided mode, and a session-start message gets a plan instead of
  // a tool call.
  AgentRun run = ask(server, ana.token,
                     "SESSÃO GUIADA INICIADA: 25 min\nCard: Estudar cálculo\nMe ajude a estudar "
                     "nesta sessão.",
                     "?mestre=1");
  ASSERT_EQ(run.status, 200);
  EXPECT_TRUE(run.tool_calls().empty());
  EXPECT_NE(run.text().find("Sessão guiada de 25 min em “Estudar cálculo”"), std::string::npos);
  AgentRun status = ask(server, ana.token, "Status", "?mestre=1");
  EXPECT_NE(status.text().find("Modo Orientador"), std::string::npos);
}

// One refused body: a name for the failure trace, the body sent, and the location expected in the
// first error detail.
struct BadInput {
  std::string_view name;
  json body;
  json loc;
};

TEST(AgentRunTest, MalformedRunInputIsRefusedBeforeAnyStreamWithTheErrorShape) {
  TestServer server;
  TestAccount ana = server.sign_up();
  // Each case starts from a valid run input and breaks a single thing, so the expected location
  // points at that field alone.
  json unknown_tool = run_input("oi");
  unknown_tool["tools"] = json::array({{{"name", "launch_rockets"}, {"description", "x"}}});
  json no_user = run_input("oi");
  no_user["messages"][0]["role"] = "assistant";
  json blank = run_input("   ");
  json too_long = run_input(std::string(20001, 'a'));
  json no_thread = run_input("oi");
  no_thread.erase("threadId");
  json long_thread = run_input("oi", std::string(201, 't'));
  const BadInput cases[] = {
      {"unknown tool", unknown_tool, json::array({"body", "tools", 0, "name"})},
      {"no user message", no_user, json::array({"body", "messages"})},
      {"blank message", blank, json::array({"body", "messages"})},
      {"message too long", too_long, json::array({"body", "messages", 0, "content"})},
      {"no thread", no_thread, json::array({"body", "threadId"})},
      {"empty thread id", run_input("oi", ""), json::array({"body", "threadId"})},
      {"thread id too long", long_thread, json::array({"body", "threadId"})},
      {"messages not a list", {{"threadId", "t"}, {"runId", "r"}, {"messages", "oi"}},
       json::array({"body", "messages"})},
  };
  // Every case has to fail with 422 and the validation error shape before any stream starts.
  for (const BadInput& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    AgentRun run = run_agent(server, ana.token, c.body);
    EXPECT_EQ(run.status, 422);
    ASSERT_TRUE(run.error_body["detail"].is_array());
    EXPECT_EQ(run.error_body["detail"][0]["loc"], c.loc);
    EXPECT_TRUE(run.error_body["detail"][0]["msg"].is_string());
  }
  // A body that is not JSON is refused with 400 rather than 422, and an unknown token is refused
  // with 401.
  auto raw = server.client().Post("/api/v1/chat/agui", bearer(ana.token), "{not json",
                                  "application/json");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->status, 400);
  EXPECT_EQ(ask(server, "not-a-token", "Status").status, 401);
  // The empty board shows that none of the refused requests had an effect.
  EXPECT_TRUE(board_cards(server, ana).empty());
}

TEST(AssistantRoutesTest, StatusAndTitleAnswerWhatTheAppReads) {
  TestServer server;
  TestAccount ana = server.sign_up();
  EXPECT_EQ(get(server, ana, "/chat/status"), json({{"online", true}}));
  auto titled = server.client().Post(
      "/api/v1/chat/title", bearer(ana.token),
      json{{"user_text", "crie uma tarefa Revisar relatório"}, {"assistant_text", "Pronto."}}.dump(),
      "application/json");
  // The title is the user's text with its first letter capitalised.
  EXPECT_EQ(json_of(titled), json({{"title", "Crie uma tarefa Revisar relatório"}}));
  auto bad = server.client().Post("/api/v1/chat/title", bearer(ana.token),
                                  json{{"user_text", 3}}.dump(), "application/json");
  // A number where user_text expects text is refused with 422.
  EXPECT_EQ(bad->status, 422);
}

}  // namespace
}  // namespace tevra::test_support
