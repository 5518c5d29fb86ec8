// The assistant's game reads over real records: each request reaches its
// tool, prints the widget lines the app draws, shows only what is current,
// and never another account's records.

#include <gtest/gtest.h>

#include "common/dates.hpp"
#include "common/time.hpp"
#include "support/agent_run.hpp"
#include "support/api_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Runs the whole script inside the database's write path, so seeded rows are visible to the
// server's later reads.
void run_sql(TestServer& server, const std::string& sql) {
  server.api().database().write(
      [&](storage::Connection& connection) { connection.execute_script(sql.c_str()); });
}

// The id joins the title and the user id, so the same title can exist in two accounts. Each quest
// is weekly, pays 50 and has a fixed creation time.
void add_quest(TestServer& server, const TestAccount& account, std::string_view title,
               std::string_view status, int current, int total, std::string_view deadline) {
  run_sql(server,
          "INSERT INTO quests (id, user_id, title, quest_type, status, deadline, progress_current,"
          " progress_total, reward_exp, created_at) VALUES ('" +
              std::string(title) + account.user_id + "', '" + account.user_id + "', '" +
              std::string(title) + "', 'WEEKLY', '" + std::string(status) + "', '" +
              std::string(deadline) + "', " + std::to_string(current) + ", " +
              std::to_string(total) + ", 50, '2026-12-01T10:00:00.000Z')");
}

// Seeds a recurring quest, using the same id scheme as add_quest, with a given recurrence, status
// and progress.
void add_routine(TestServer& server, const TestAccount& account, std::string_view title,
                 std::string_view status, std::string_view recurrence, int current, int total) {
  run_sql(server,
          "INSERT INTO recurring_quests (id, user_id, title, status, recurrence, progress_current,"
          " progress_total, created_at) VALUES ('" +
              std::string(title) + account.user_id + "', '" + account.user_id + "', '" +
              std::string(title) + "', '" + std::string(status) + "', '" +
              std::string(recurrence) + "', " + std::to_string(current) + ", " +
              std::to_string(total) + ", '2026-12-01T10:00:00.000Z')");
}

// Seeds a daily-failure penalty that makes points worth 90% until the given Unix time.
void add_penalty(TestServer& server, const TestAccount& account, std::string_view id,
                 std::int64_t expires_unix) {
  run_sql(server,
          "INSERT INTO penalties (id, user_id, penalty_type, triggered_by, effects, created_at,"
          " expires_unix) VALUES ('" +
              std::string(id) + "', '" + account.user_id +
              "', 'DAILY_FAILURE', 'streak', '{\"exp_percent\": 90}', '2026-12-01T10:00:00.000Z', " +
              std::to_string(expires_unix) + ")");
}

// One request to the assistant: the tool it must reach, the parts its result must show and the
// parts it must not.
struct Read {
  std::string_view message;
  std::string_view tool;
  std::vector<std::string_view> shows;
  std::vector<std::string_view> hides;
};

// Each read must make exactly one call, to the named tool. Each shown part must appear in the
// result and each hidden part must be absent.
void expect_reads(TestServer& server, const TestAccount& account, const std::vector<Read>& reads) {
  for (const Read& read : reads) {
    SCOPED_TRACE(account.name + ": " + std::string(read.message));
    AgentRun run = ask(server, account.token, read.message);
    auto calls = run.tool_calls();
    ASSERT_EQ(calls.size(), 1u) << run.text();
    EXPECT_EQ(calls[0]["name"], read.tool);
    std::string result = calls[0]["result"];
    for (std::string_view part : read.shows) {
      EXPECT_NE(result.find(part), std::string::npos) << part << "\n" << result;
    }
    for (std::string_view part : read.hides) {
      EXPECT_EQ(result.find(part), std::string::npos) << part << "\n" << result;
    }
  }
}

TEST(AgentGameReadsTest, EachReadShowsTheAccountsCurrentRecordsAsWidgets) {
  TestServer server;
  TestAccount ana = server.sign_up("Ana");
  TestAccount bruno = server.sign_up("Bruno");
  // Deadlines are set relative to now: next week keeps a quest current, and yesterday makes one
  // overdue.
  std::int64_t now = common::unix_now();
  std::string next_week = common::iso_utc(now + 7 * 86400);
  add_quest(server, ana, "Ler 3 artigos", "ACTIVE", 2, 5, next_week);
  add_quest(server, ana, "Maratona antiga", "COMPLETED", 5, 5, next_week);
  add_quest(server, ana, "Projeto atrasado", "ACTIVE", 0, 0, common::iso_utc(now - 86400));
  add_quest(server, bruno, "Segredo do Bruno", "ACTIVE", 1, 2, next_week);
  add_routine(server, ana, "Correr 20 min", "ACTIVE", "DAILY", 3, 10);
  add_routine(server, ana, "Revisar inglês", "PAUSED", "WEEKLY", 1, 4);
  add_routine(server, ana, "Rotina encerrada", "COMPLETED", "DAILY", 7, 7);
  // One penalty is still in force for five hours and another expired a minute ago, so only the
  // first may be listed.
  add_penalty(server, ana, "em-vigor", now + 5 * 3600);
  add_penalty(server, ana, "expirada", now - 60);
  ApiClient api(server, ana);
  // A completed difficulty-3 card gives Ana a points entry and today's activity.
  json card = api.create_card("Revisar relatório", 3);
  api.move_card(card["id"], "Done");

  // Bars have ten cells: 2/5 (40%) fills four, 3/10 fills three, and 1/4 (25%) also fills three,
  // so 2.5 cells is drawn as three. Completed quests and routines, another account's quest and the
  // expired penalty must not show.
  expect_reads(
      server, ana,
      {{"quais são minhas metas?",
        "list_active_quests",
        {"🎯 *Metas ativas* 🎯", "Ler 3 artigos: `████░░░░░░` 2/5 (40%)", "- semanal · prazo ",
         "recompensa +50 pontos", "**Projeto atrasado**", "· venceu "},
        {"Maratona antiga", "Segredo do Bruno"}},
       {"metas recorrentes",
        "list_recurring_quests",
        {"🔁 *Metas recorrentes* 🔁", "Correr 20 min: `███░░░░░░░` 3/10 (30%)", "- todo dia",
         "Revisar inglês: `███░░░░░░░` 1/4 (25%)", "- toda semana · pausada"},
        {"Rotina encerrada"}},
       {"mostre meu histórico de pontos",
        "get_exp_log",
        // 90 % of 30: the penalty in force applies to the points credited.
        {"📜 *Histórico de pontos* 📜", "\n+27 EXP — Tarefa concluída: Revisar relatório · "},
        {}},
       {"atividade diária",
        "check_daily_survival",
        {"Hoje: `██████████` 1/1 (100%)", "✅ HOJE: `1` 🔥 SEQ: `1`"},
        {}},
       {"tenho alguma penalidade?",
        "get_active_penalties",
        {"⚠️ *Ajustes de progresso* ⚠️",
         "- Atividade diária não cumprida: pontos valem 90% · termina em 5h"},
        {"\n- Atividade diária não cumprida: pontos valem 90% · termina agora"}}});

  // Bruno sees only his own quest and the empty-state lines; nothing from Ana's records shows up,
  // and his day is at 0/1.
  expect_reads(server, bruno,
               {{"quais são minhas metas?", "list_active_quests", {"Segredo do Bruno"},
                 {"Ler 3 artigos", "Projeto atrasado"}},
                {"metas recorrentes", "list_recurring_quests",
                 {"Nenhuma meta recorrente ativa."}, {"Correr"}},
                {"mostre meu histórico de pontos", "get_exp_log",
                 {"Nenhum ponto registrado ainda."}, {"Revisar relatório"}},
                {"atividade diária", "check_daily_survival",
                 {"Hoje: `░░░░░░░░░░` 0/1 (0%)", "✅ HOJE: `0` 🔥 SEQ: `0`"}, {}},
                {"tenho alguma penalidade?", "get_active_penalties",
                 {"Nenhum ajuste de progresso em vigor."}, {}}});
}

}  // namespace
}  // namespace tevra::test_support
