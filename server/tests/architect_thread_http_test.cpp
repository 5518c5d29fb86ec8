// The conversation thread the server keeps: a follow-up resolved from the
// turns before it in the same conversation, never from another account's or
// another conversation's, and the cap on what a thread keeps.

#include <gtest/gtest.h>

#include <functional>

#include "architect/agent/thread_store.hpp"
#include "support/agent_run.hpp"
#include "support/api_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// The account's card with that title as GET /board shows it; null when it is
// not on the board.
json card_titled(ApiClient& api, std::string_view title) {
  // Columns are scanned in board order, and the first exact title match wins; titles are compared
  // as they are, without folding.
  json board = api.get("/board").body;
  for (const json& column : board["columns"]) {
    for (const json& card : column["cards"]) {
      if (card["title"] == title) return card;
    }
  }
  return nullptr;
}

void overdue_card(ApiClient& api, std::string_view title) {
  // New cards land in To Do; the PATCH then sets a due date already in the past, so
  // get_overdue_cards lists the card.
  json card = api.create_card(title, 1);
  // ASSERT in a void helper returns only from the helper; the calling test goes on running.
  ASSERT_EQ(api.patch("/board/cards/" + card["id"].get<std::string>(), {{"due", "2026-01-05"}})
                .status,
            200);
}

// Two messages sent in one conversation. setup prepares the board before the first, and check
// inspects the result after the second.
struct Exchange {
  std::string_view name;
  std::function<void(ApiClient&)> setup;
  std::string_view first;
  std::string_view second;
  std::string_view tool;  // the second run's tool; empty: it calls none
  json args;              // members of the second call's arguments
  // check gets both runs, because some cases must read what the first run listed.
  std::function<void(ApiClient&, const AgentRun& first, const AgentRun& second)> check;
};

// All exchanges share one server, but each gets a fresh account, so boards and threads from
// different cases never mix.
TEST(AgentThreadTest, AFollowUpIsResolvedFromTheTurnBeforeIt) {
  TestServer server;
  const Exchange exchanges[] = {
      {"a pronoun names the card just created", nullptr,
       "crie uma tarefa Revisar relatório com dificuldade 3", "conclua ela", "update_card",
       {{"list", "Done"}},
       [](ApiClient& api, const AgentRun&, const AgentRun&) {
         EXPECT_EQ(card_titled(api, "Revisar relatório")["list"], "Done");
       }},
      {"a demonstrative with a column", nullptr, "nova tarefa Pagar boleto",
       "mova essa para feito", "update_card", {{"list", "Done"}},
       [](ApiClient& api, const AgentRun&, const AgentRun& second) {
         EXPECT_EQ(card_titled(api, "Pagar boleto")["list"], "Done");
         EXPECT_NE(second.text().find("“Pagar boleto”"), std::string::npos) << second.text();
         EXPECT_EQ(second.tool_calls()[0]["args"]["card"],
                   card_titled(api, "Pagar boleto")["id"]);
       }},
      {"an ordinal picks from the cards just listed",
       [](ApiClient& api) {
         api.create_card("Ler artigo", 1);
         api.create_card("Lavar louça", 1);  // new cards go on top: listed first
       },
       "Resumo do board", "apague a última", "delete_card", json::object(),
       [](ApiClient& api, const AgentRun&, const AgentRun&) {
         // "a última" is the last card listed. New cards are listed first, so that is "Ler
         // artigo", the older one.
         EXPECT_TRUE(card_titled(api, "Ler artigo").is_null());
         EXPECT_FALSE(card_titled(api, "Lavar louça").is_null());
       }},
      {"a pronoun over several listed cards asks which",
       [](ApiClient& api) {
         overdue_card(api, "Enviar nota fiscal");
         overdue_card(api, "Responder Bruno");
       },
       "Cards atrasados", "conclua ela", "", json::object(),
       [](ApiClient& api, const AgentRun&, const AgentRun& second) {
         // "ela" after a listing of two cards is ambiguous: the agent asks "Qual delas?" naming
         // the candidates, calls no tool, and neither card moves.
         EXPECT_NE(second.text().find("Qual delas?"), std::string::npos) << second.text();
         EXPECT_NE(second.text().find("Responder Bruno"), std::string::npos);
         EXPECT_EQ(card_titled(api, "Responder Bruno")["list"], "To Do");
         EXPECT_EQ(card_titled(api, "Enviar nota fiscal")["list"], "To Do");
       }},
      {"a position answers an ambiguous title",
       [](ApiClient& api) {
         api.create_card("Relatório mensal", 2);
         api.create_card("Relatório anual", 2);
       },
       "conclua relatorio", "a segunda", "update_card", {{"list", "Done"}},
       [](ApiClient& api, const AgentRun& first, const AgentRun&) {
         // The test does not fix the order of the candidates, so it reads which title came second
         // in the first run's result and expects that card, and only that one, to be finished.
         std::string candidates = first.tool_calls().at(0)["result"];
         bool anual_second = candidates.find("anual") > candidates.find("mensal");
         std::string_view picked = anual_second ? "Relatório anual" : "Relatório mensal";
         std::string_view other = anual_second ? "Relatório mensal" : "Relatório anual";
         EXPECT_EQ(card_titled(api, picked)["list"], "Done");
         EXPECT_EQ(card_titled(api, other)["list"], "To Do");
       }},
      {"a card that has left the board since",
       [](ApiClient& api) { api.create_card("Pagar aluguel", 1); }, "apague Pagar aluguel",
       "conclua ela", "update_card", {{"list", "Done"}},
       [](ApiClient&, const AgentRun&, const AgentRun& second) {
         // The thread still remembers the deleted card. "ela" resolves to it, and update_card
         // reports the card gone instead of matching some other card.
         EXPECT_EQ(second.tool_calls()[0]["result"], "Erro: Essa tarefa não está mais no quadro.");
       }},
      {"another period for a question about deadlines", nullptr, "o que vence amanhã?",
       "e nos próximos 5 dias?", "find_cards_by_due", {{"days", 5}}, nullptr},
      {"another question after deadlines", nullptr, "o que vence hoje?", "e as atrasadas?",
       "get_overdue_cards", json::object(), nullptr},
      {"another period for finished work", nullptr, "O que concluí esta semana?", "e no mês?",
       "query_events", {{"days", 30}, {"event_type", "CARD"}, {"event", "COMPLETED"}}, nullptr},
  };
  for (const Exchange& exchange : exchanges) {
    SCOPED_TRACE(std::string(exchange.name));
    ApiClient api(server, server.sign_up());
    if (exchange.setup) exchange.setup(api);
    const std::string& token = api.account().token;
    // Every exchange uses the same conversation id; this works because threads are keyed per
    // account, as the next test shows.
    AgentRun first = ask_in(server, token, "conversa", exchange.first);
    AgentRun second = ask_in(server, token, "conversa", exchange.second);
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(second.types().back(), "RUN_FINISHED");
    auto calls = second.tool_calls();
    if (exchange.tool.empty()) {
      // The streamed name is evaluated only when the expectation fails, that is, only when calls
      // is non-empty.
      EXPECT_TRUE(calls.empty()) << calls.front()["name"];
    } else {
      ASSERT_EQ(calls.size(), 1u) << second.text();
      EXPECT_EQ(calls[0]["name"], exchange.tool);
      for (const auto& [key, value] : exchange.args.items()) {
        EXPECT_EQ(calls[0]["args"][key], value) << key;
      }
    }
    // The "5 dias" and "mês" cases show that a follow-up keeps the earlier question's tool and
    // filters and replaces only the period: "mês" becomes 30 days.
    if (exchange.check) exchange.check(api, first, second);
  }
}

// A pointer resolves only from the thread keyed by both the account and the conversation id.
// Same-titled cards on both boards check that "ela" is never matched as title text either.
TEST(AgentThreadTest, AFollowUpNeverReachesIntoAnotherAccountOrConversation) {
  TestServer server;
  ApiClient ana(server, server.sign_up("Ana"));
  ApiClient bruno(server, server.sign_up("Bruno"));
  ask_in(server, ana.account().token, "compartilhada", "crie uma tarefa Revisar contrato");
  // Words of titles that a pointer must never be taken for.
  ana.create_card("Atualizar tabela", 1);
  bruno.create_card("Atualizar tabela", 1);

  struct Attempt {
    ApiClient& api;
    std::string_view thread;
    std::string_view message;
  };
  const Attempt attempts[] = {
      {bruno, "compartilhada", "conclua ela"},  // the same thread id, another account
      {bruno, "compartilhada", "apague ela"},
      {ana, "outra", "conclua ela"},  // the same account, another conversation
      {ana, "outra", "apague ela"},
  };
  for (const Attempt& attempt : attempts) {
    SCOPED_TRACE(std::string(attempt.thread) + ": " + std::string(attempt.message));
    AgentRun run = ask_in(server, attempt.api.account().token, attempt.thread, attempt.message);
    // In each attempt nothing can be pointed at: no tool runs, and the reply says no card has
    // appeared yet.
    EXPECT_TRUE(run.tool_calls().empty());
    EXPECT_NE(run.text().find("ainda não apareceu nenhuma tarefa"), std::string::npos)
        << run.text();
  }
  EXPECT_EQ(card_titled(ana, "Revisar contrato")["list"], "To Do");
  EXPECT_FALSE(card_titled(ana, "Atualizar tabela").is_null());
  EXPECT_FALSE(card_titled(bruno, "Atualizar tabela").is_null());

  // The thread itself still resolves it for its own account.
  AgentRun own = ask_in(server, ana.account().token, "compartilhada", "conclua ela");
  // The thread still works for its owner: one call, and the card Ana created moves to Done.
  ASSERT_EQ(own.tool_calls().size(), 1u);
  EXPECT_EQ(card_titled(ana, "Revisar contrato")["list"], "Done");
}

TEST(AgentThreadTest, ARunRecordsBothTurnsAndAThreadKeepsOnlyItsNewest) {
  TestServer server;
  TestAccount ana = server.sign_up();
  // The store is opened on the server's own database, so it reads the turns the HTTP runs wrote
  // and writes turns those runs would see.
  architect::ThreadStore threads(server.api().database());

  ask_in(server, ana.token, "registrada", "crie uma tarefa Ler capítulo 3");
  // A run writes two turns: the user's message, then the assistant's reply. The reply carries each
  // tool it used, the cards that tool touched, and a failed flag.
  auto recorded = threads.turns(ana.user_id, "registrada");
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].role, architect::Role::user);
  EXPECT_EQ(recorded[0].content, "crie uma tarefa Ler capítulo 3");
  EXPECT_EQ(recorded[1].role, architect::Role::assistant);
  EXPECT_NE(recorded[1].content.find("Pronto: “Ler capítulo 3”"), std::string::npos);
  ASSERT_EQ(recorded[1].tools.size(), 1u);
  EXPECT_EQ(recorded[1].tools[0].name, "create_card");
  ASSERT_EQ(recorded[1].tools[0].cards.size(), 1u);
  EXPECT_EQ(recorded[1].tools[0].cards[0].title, "Ler capítulo 3");
  EXPECT_FALSE(recorded[1].failed);

  // Writing kKeptTurns + 12 turns drops the oldest 12, so the first one kept is "mensagem 13".
  const std::size_t written = architect::kKeptTurns + 12;
  for (std::size_t i = 1; i <= written; ++i) {
    threads.append(ana.user_id, "longa", {architect::Role::user, "mensagem " + std::to_string(i), {}});
  }
  auto kept = threads.turns(ana.user_id, "longa");
  ASSERT_EQ(kept.size(), architect::kKeptTurns);
  EXPECT_EQ(kept.front().content, "mensagem 13");
  EXPECT_EQ(kept.back().content, "mensagem " + std::to_string(written));
  // The cap holds in storage, not only in what turns() returns: the chat_turns rows for the thread
  // number exactly kKeptTurns.
  auto stored = server.api().database().read([&](storage::Connection& connection) {
    auto count = connection.prepare("SELECT COUNT(*) FROM chat_turns WHERE thread_id = 'longa'");
    count.step();
    return count.column_int(0);
  });
  EXPECT_EQ(stored, static_cast<std::int64_t>(architect::kKeptTurns));
  // The cap is per thread: the other one keeps its turns.
  EXPECT_EQ(threads.turns(ana.user_id, "registrada").size(), 2u);

  // Past the cap on threads, the one used longest ago goes, whatever its size.
  threads.append(ana.user_id, "registrada", {architect::Role::user, "ainda aqui", {}});
  // "registrada" was just touched, so "longa" is now the least recently used. These threads bring
  // the count to exactly kKeptThreads: registrada, longa and kKeptThreads - 2 short ones.
  for (std::size_t i = 1; i <= architect::kKeptThreads - 2; ++i) {
    threads.append(ana.user_id, "curta " + std::to_string(i), {architect::Role::user, "oi", {}});
  }
  // At exactly the cap, nothing has been evicted yet.
  EXPECT_EQ(threads.turns(ana.user_id, "longa").size(), architect::kKeptTurns);
  // This thread is one past the cap, so "longa" is dropped despite holding kKeptTurns turns.
  threads.append(ana.user_id, "a mais", {architect::Role::user, "oi", {}});
  EXPECT_TRUE(threads.turns(ana.user_id, "longa").empty());
  // "registrada" survives with 3 turns: the two from the run plus "ainda aqui".
  EXPECT_EQ(threads.turns(ana.user_id, "registrada").size(), 3u);
  EXPECT_EQ(threads.turns(ana.user_id, "a mais").size(), 1u);

  // An account's threads go with it.
  server.api().database().write([&](storage::Connection& connection) {
    // The user row is deleted straight in SQL, with no API call, and the account's turns go with
    // it.
    connection.prepare("DELETE FROM users WHERE id = ?").bind_all(ana.user_id).run();
  });
  EXPECT_TRUE(threads.turns(ana.user_id, "registrada").empty());
  EXPECT_TRUE(threads.turns(ana.user_id, "longa").empty());
}

}  // namespace
}  // namespace tevra::test_support
