// Projects over real HTTP: tasks made on the board or adopted from it, focus
// minutes credited once per session, levels and goals moving with them, goal
// points paid once even when sessions finish together, and bad input.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "support/api_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Each test gets its own server and a signed-up account with a client bound to it; server is
// declared first, so it exists when the account signs up.
class ProjectsTest : public ::testing::Test {
protected:
  std::string create_project(const std::string& name) {
    auto reply = ana.post("/projects", {{"name", name}, {"description", "Um projeto."}});
    // Throws instead of asserting so the helper can return a value; the refusing body appears in
    // the failure.
    if (reply.status != 201) throw std::runtime_error("project refused: " + reply.body.dump());
    return reply.body["id"];
  }

  json detail(const std::string& project_id) {
    auto reply = ana.get("/projects/" + project_id);
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    return reply.body;
  }

  // Starts a session on the card and lets its minutes pass on the server's clock.
  void start(ApiClient& client, const std::string& card_id, int minutes) {
    auto started = client.post("/game/pomodoro/start", {{"card_id", card_id}, {"planned_minutes", std::max(1, minutes)}});
    if (started.status != 200) throw std::runtime_error("start refused: " + started.body.dump());
    // The clock reply is not checked.
    client.post("/_test/clock", {{"advance_seconds", minutes * 60}});
  }

  // A session started and logged with its minutes.
  Reply complete(ApiClient& client, const std::string& card_id, int minutes,
                 const std::string& session_id) {
    start(client, card_id, minutes);
    return send_completion(client, card_id, minutes, session_id);
  }

  // The completion alone, as a retried seal sends it.
  Reply send_completion(ApiClient& client, const std::string& card_id, int minutes,
                        const std::string& session_id) {
    // move_to_done false keeps the card in its list; session_id is what lets the server recognise
    // a resend as a duplicate.
    return client.post("/game/pomodoro/complete", {{"card_id", card_id},
                                                   {"logged_minutes", minutes},
                                                   {"move_to_done", false},
                                                   {"session_id", session_id}});
  }

  // Returns JSON null when the card is not among the project's tasks.
  json task_of(const json& project, const std::string& card_id) {
    for (const auto& task : project["tasks"]) {
      if (task["card_id"] == card_id) return task;
    }
    return nullptr;
  }

  std::int64_t exp_total() { return ana.profile()["exp_total"].get<std::int64_t>(); }

  TestServer server;
  ApiClient ana{server, server.sign_up("Ana")};
};

TEST_F(ProjectsTest, TasksAreBoardCardsAndFocusMinutesMoveTheProject) {
  // The spaces around the name are trimmed; the detail check below expects "Livro de receitas".
  std::string project_id = create_project("  Livro de receitas  ");
  auto made = ana.post("/projects/" + project_id + "/tasks",
                       {{"title", "Escrever o prefácio"},
                        {"difficulty", 3},
                        {"desc", "Duas páginas."},
                        {"due", nullptr},
                        {"labels", {"escrita", "Escrita", " capa ", ""}}});
  ASSERT_EQ(made.status, 201) << made.body.dump();
  std::string made_id = made.body["card"]["id"];
  EXPECT_EQ(made.body["card"]["desc"], "Duas páginas.");
  EXPECT_EQ(ana.column_titles("To Do"), std::vector<std::string>{"Escrever o prefácio"});

  // A card with earlier focus time brings it along, once.
  std::string old_id = ana.create_card("Revisar receitas", 2)["id"];
  // 20 minutes are logged before the card joins the project, so they arrive only through adoption.
  ASSERT_EQ(complete(ana, old_id, 20, "antes-do-projeto").status, 200);
  // Linking twice succeeds both times, but the minutes and the TASK_LINKED event come only once
  // (checked at the end).
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto linked = ana.post("/projects/" + project_id + "/tasks/link", {{"card_id", old_id}});
    ASSERT_EQ(linked.status, 200) << linked.body.dump();
  }

  json project = detail(project_id);
  EXPECT_EQ(project["name"], "Livro de receitas");
  // 20 minutes is below the 30 needed for level 2.
  EXPECT_EQ(project["total_minutes"], 20);
  EXPECT_EQ(project["level"], 1);
  ASSERT_EQ(project["tasks"].size(), 2u);
  json made_task = task_of(project, made_id);
  EXPECT_EQ(made_task["labels"], json({"capa", "escrita"}));
  EXPECT_EQ(made_task["list"], "To Do");
  EXPECT_EQ(made_task["available"], true);
  EXPECT_EQ(task_of(project, old_id)["minutes"], 20);
  ASSERT_EQ(project["recent_entries"].size(), 1u);
  EXPECT_EQ(project["recent_entries"][0]["source"], "adoption");

  // A session on a project card is credited to it; its retry is not.
  auto first = complete(ana, made_id, 15, "sessao-1");
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["project"]["id"], project_id);
  EXPECT_EQ(first.body["project_progress"][0]["leveled_up"], true);
  EXPECT_EQ(first.body["project_progress"][0]["level"], 2);
  // Resending with the same session id is flagged duplicate and credits nothing, so no level-up is
  // reported.
  auto retry = send_completion(ana, made_id, 15, "sessao-1");
  EXPECT_EQ(retry.body["duplicate"], true);
  EXPECT_EQ(retry.body["project_progress"][0]["leveled_up"], false);

  project = detail(project_id);
  EXPECT_EQ(project["total_minutes"], 35);
  EXPECT_EQ(project["level"], 2);
  // Level 2 spans 30 to 120: 120 - 35 = 85 to go, and 5/90 rounds down to 5%.
  EXPECT_EQ(project["minutes_to_next"], 85);
  EXPECT_EQ(project["progress_percent"], 5);
  EXPECT_EQ(task_of(project, made_id)["minutes"], 15);
  // The newest entry comes first: the focus credit sits ahead of the adoption entry.
  EXPECT_EQ(project["recent_entries"][0]["source"], "focus");
  EXPECT_EQ(project["recent_entries"].size(), 2u);

  // A session on a card outside any project touches no project.
  std::string loose_id = ana.create_card("Sem projeto", 1)["id"];
  // A card outside any project yields a null project and leaves the total at 35.
  auto loose = complete(ana, loose_id, 10, "solta");
  EXPECT_TRUE(loose.body["project"].is_null());
  EXPECT_EQ(detail(project_id)["total_minutes"], 35);

  // An archived card stays in the project, marked unavailable, with its minutes.
  ASSERT_EQ(ana.del("/board/cards/" + made_id).status, 204);
  json archived = task_of(detail(project_id), made_id);
  EXPECT_EQ(archived["available"], false);
  EXPECT_EQ(archived["title"], "Escrever o prefácio");
  EXPECT_EQ(archived["minutes"], 15);

  auto keys = ana.recent_event_keys();
  for (const char* key : {"PROJECT.CREATED", "PROJECT.TASK_CREATED", "PROJECT.TASK_LINKED",
                          "PROJECT.PROGRESS", "PROJECT.LEVEL_UP"}) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  }
  // Linking the same card twice produced only one TASK_LINKED event.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "PROJECT.TASK_LINKED"), 1);
}

TEST_F(ProjectsTest, ListAndEditKeepTheSummary) {
  std::string first = create_project("Primeiro");
  std::string second = create_project("Segundo");
  auto edited = ana.patch("/projects/" + second, {{"name", " Segundo, renomeado "}});
  ASSERT_EQ(edited.status, 200) << edited.body.dump();
  // Listed in creation order; the edit trimmed the name and kept the description.
  auto list = ana.get("/projects").body;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["id"], first);
  EXPECT_EQ(list[1]["name"], "Segundo, renomeado");
  EXPECT_EQ(list[1]["status"], "ACTIVE");
  EXPECT_EQ(list[1]["level"], 1);
  EXPECT_EQ(detail(second)["description"], "Um projeto.");
  // An unknown project id answers 404.
  EXPECT_EQ(ana.get("/projects/nao-existe").status, 404);
}

TEST_F(ProjectsTest, GoalsPayTheirPreviewedRewardOnceWhenTheTotalCrossesThem) {
  std::string project_id = create_project("Tese");
  std::string card_id = ana.create_card("Capítulo 1", 1)["id"];
  ASSERT_EQ(ana.post("/projects/" + project_id + "/tasks/link", {{"card_id", card_id}}).status, 200);
  // The project starts at 60 minutes, so each target's reward follows from target minus 60.
  ASSERT_EQ(complete(ana, card_id, 60, "base").status, 200);

  struct Case {
    std::int64_t target;
    int reward;
  };
  // 66 is 6 ahead, 1 point raised to 5; 120 is 60 ahead, 10 points; 660 is 600 ahead, 100 points
  // capped at 50.
  const Case cases[] = {{66, 5}, {120, 10}, {660, 50}};
  for (const Case& c : cases) {
    auto goal = ana.post("/projects/" + project_id + "/goals",
                         {{"title", "Meta " + std::to_string(c.target)}, {"target_minutes", c.target}});
    ASSERT_EQ(goal.status, 201) << goal.body.dump();
    EXPECT_EQ(goal.body["reward_exp"], c.reward) << c.target;
    EXPECT_EQ(goal.body["status"], "ACTIVE");
  }

  std::int64_t exp_before = exp_total();
  // 70 minutes take the total to 130, crossing 66 and 120 but not 660, so only their 5 + 10 points
  // are added to the focus points.
  auto crossing = complete(ana, card_id, 70, "cruza-duas");
  ASSERT_EQ(crossing.status, 200);
  EXPECT_EQ(crossing.body["goals_achieved"].size(), 2u);
  int focus_exp = crossing.body["exp_gained"];
  EXPECT_EQ(exp_total() - exp_before, focus_exp + 5 + 10);

  exp_before = exp_total();
  // 135 minutes cross no goal; the points gained are the focus points alone.
  auto next = complete(ana, card_id, 5, "depois");
  EXPECT_EQ(next.body["goals_achieved"], json::array());
  EXPECT_EQ(exp_total() - exp_before, next.body["exp_gained"].get<int>());

  // Goals come back in creation order; only the two crossed ones have an achieved_at time.
  json goals = detail(project_id)["goals"];
  ASSERT_EQ(goals.size(), 3u);
  EXPECT_EQ(goals[0]["status"], "ACHIEVED");
  EXPECT_TRUE(goals[0]["achieved_at"].is_string());
  EXPECT_EQ(goals[1]["status"], "ACHIEVED");
  EXPECT_EQ(goals[2]["status"], "ACTIVE");
  EXPECT_TRUE(goals[2]["achieved_at"].is_null());
}

TEST_F(ProjectsTest, SessionsFinishingTogetherPayAGoalOnce) {
  std::string project_id = create_project("Maratona");
  // Twelve linked cards, each with a 10-minute session, against a 30-minute goal worth 5 points
  // (30/6), so any three completions cross it.
  constexpr int kSessions = 12;
  std::vector<std::string> card_ids;
  for (int i = 0; i < kSessions; ++i) {
    card_ids.push_back(ana.create_card("Parte " + std::to_string(i), 1)["id"]);
    ASSERT_EQ(ana.post("/projects/" + project_id + "/tasks/link", {{"card_id", card_ids.back()}}).status,
              200);
  }
  // Any 3 of the 12 sessions reach the goal; all of them run at once.
  ASSERT_EQ(ana.post("/projects/" + project_id + "/goals",
                     {{"title", "Primeira hora"}, {"target_minutes", 30}})
                .status,
            201);
  std::int64_t exp_before = exp_total();

  // Every session starts before the single clock advance, so all twelve are due when the
  // completions fire together.
  for (const std::string& card_id : card_ids) {
    ASSERT_EQ(ana.post("/game/pomodoro/start", {{"card_id", card_id}, {"planned_minutes", 10}}).status, 200);
  }
  ana.post("/_test/clock", {{"advance_seconds", 10 * 60}});

  std::vector<Reply> replies(kSessions);
  std::vector<std::thread> threads;
  for (int i = 0; i < kSessions; ++i) {
    threads.emplace_back([&, i] {
      // Each thread uses its own client on the same account so the requests run in parallel.
      ApiClient client{server, ana.account()};
      replies[i] = send_completion(client, card_ids[i], 10, "junto-" + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();

  int goals_paid = 0;
  int focus_exp = 0;
  for (const Reply& reply : replies) {
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    goals_paid += static_cast<int>(reply.body["goals_achieved"].size());
    focus_exp += reply.body["exp_gained"].get<int>();
  }
  // Among twelve concurrent replies exactly one reports the goal, and the 5 points are paid once
  // on top of the summed focus points.
  EXPECT_EQ(goals_paid, 1);
  EXPECT_EQ(exp_total() - exp_before, focus_exp + 5);
  // All 120 minutes are credited; no concurrent session was lost.
  EXPECT_EQ(detail(project_id)["total_minutes"], 10 * kSessions);
  auto keys = ana.recent_event_keys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "PROJECT.GOAL_ACHIEVED"), 1);
}

TEST_F(ProjectsTest, BadInputIsRefusedWithoutChangingAnything) {
  std::string project_id = create_project("Alvos");
  std::string card_id = ana.create_card("Base", 1)["id"];
  ASSERT_EQ(ana.post("/projects/" + project_id + "/tasks/link", {{"card_id", card_id}}).status, 200);
  // With 40 minutes logged, targets of 40 or less are refused as already reached.
  ASSERT_EQ(complete(ana, card_id, 40, "base").status, 200);
  const std::string goals = "/projects/" + project_id + "/goals";

  struct Case {
    std::string what;
    std::string path;
    json body;
    int status;
  };
  // Every case must fail with its status and a detail field, and none may change the project
  // (checked after the loop).
  const std::vector<Case> cases{
      {"target 0", goals, {{"title", "x"}, {"target_minutes", 0}}, 422},
      {"negative target", goals, {{"title", "x"}, {"target_minutes", -60}}, 422},
      {"fractional target", goals, {{"title", "x"}, {"target_minutes", 90.5}}, 422},
      {"target 10^12", goals, {{"title", "x"}, {"target_minutes", 1'000'000'000'000}}, 422},
      {"target past 2^64", goals, {{"title", "x"}, {"target_minutes", json::parse("1e30")}}, 422},
      {"target as text", goals, {{"title", "x"}, {"target_minutes", "90"}}, 422},
      {"target at the total", goals, {{"title", "x"}, {"target_minutes", 40}}, 422},
      {"target below the total", goals, {{"title", "x"}, {"target_minutes", 10}}, 422},
      {"blank goal title", goals, {{"title", "   "}, {"target_minutes", 90}}, 422},
      {"name of spaces", "/projects", {{"name", "   "}}, 422},
      {"no name", "/projects", {{"description", "sem nome"}}, 422},
      {"name too long", "/projects", {{"name", std::string(201, 'a')}}, 422},
      {"unknown member", "/projects", {{"name", "x"}, {"owner", "bia"}}, 422},
      {"blank task title", "/projects/" + project_id + "/tasks", {{"title", " "}, {"difficulty", 1}}, 422},
      {"bad difficulty", "/projects/" + project_id + "/tasks", {{"title", "x"}, {"difficulty", 4}}, 422},
      {"bad due", "/projects/" + project_id + "/tasks",
       {{"title", "x"}, {"difficulty", 1}, {"due", "amanhã"}}, 422},
      {"label not text", "/projects/" + project_id + "/tasks",
       {{"title", "x"}, {"difficulty", 1}, {"labels", {1}}}, 422},
      {"missing card", "/projects/" + project_id + "/tasks/link", {{"card_id", "nao-existe"}}, 404},
      {"missing project", "/projects/nao-existe/goals", {{"title", "x"}, {"target_minutes", 90}}, 404},
  };
  for (const Case& c : cases) {
    auto reply = ana.post(c.path, c.body);
    EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body.dump();
    EXPECT_TRUE(reply.body.contains("detail")) << c.what;
  }
  // A PATCH that blanks the name, or one with no members, is refused as well.
  EXPECT_EQ(ana.patch("/projects/" + project_id, {{"name", "  "}}).status, 422);
  EXPECT_EQ(ana.patch("/projects/" + project_id, json::object()).status, 422);

  // After every refusal the project still has its name, no goals, its one task and is the only
  // project listed.
  json project = detail(project_id);
  EXPECT_EQ(project["name"], "Alvos");
  EXPECT_EQ(project["goals"], json::array());
  EXPECT_EQ(project["tasks"].size(), 1u);
  EXPECT_EQ(ana.get("/projects").body.size(), 1u);
}

TEST_F(ProjectsTest, CardsOfAnotherAccountOrProjectCannotBeLinked) {
  std::string project_id = create_project("Meu");
  std::string other_project = create_project("Outro");
  ApiClient bia{server, server.sign_up("Bia")};
  std::string bias_card = bia.create_card("Da Bia", 1)["id"];
  ASSERT_EQ(complete(bia, bias_card, 30, "bia").status, 200);

  // A card owned by the other account is answered as not found; the project gains neither the task
  // nor that account's 30 minutes.
  auto foreign = ana.post("/projects/" + project_id + "/tasks/link", {{"card_id", bias_card}});
  EXPECT_EQ(foreign.status, 404);
  EXPECT_EQ(detail(project_id)["tasks"], json::array());
  EXPECT_EQ(detail(project_id)["total_minutes"], 0);

  std::string card_id = ana.create_card("Disputado", 1)["id"];
  ASSERT_EQ(ana.post("/projects/" + project_id + "/tasks/link", {{"card_id", card_id}}).status, 200);
  // A card already linked to one project is refused with 409 by another project of the same
  // account.
  auto twice = ana.post("/projects/" + other_project + "/tasks/link", {{"card_id", card_id}});
  EXPECT_EQ(twice.status, 409);
  EXPECT_EQ(detail(other_project)["tasks"], json::array());
}

}  // namespace
}  // namespace tevra::test_support
