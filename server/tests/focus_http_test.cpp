// Focus sessions over real HTTP: the minutes land on the card once per
// session id however often the completion is sent, and the hunt list shows
// the open cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "support/api_client.hpp"
#include "support/sse_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Each test gets a server, a signed-up ana and a card Estudar worth 3 in Doing; the fields build
// in declaration order, since ana needs server and card needs ana.
class FocusTest : public ::testing::Test {
protected:
  // Body for /game/pomodoro/complete on the fixture's card.
  json completion(int minutes, const std::string& session_id, bool move_to_done = false) {
    return {{"card_id", card["id"]},
            {"logged_minutes", minutes},
            {"move_to_done", move_to_done},
            {"session_id", session_id}};
  }

  // Counts how many of ana's recent event keys equal key, e.g. "POMODORO.COMPLETED".
  int count_of(const std::string& key) {
    auto keys = ana.recent_event_keys();
    return static_cast<int>(std::count(keys.begin(), keys.end(), key));
  }

  TestServer server;
  ApiClient ana{server, server.sign_up("Ana")};
  json card = ana.create_card("Estudar", 3, "Doing");
};

TEST_F(FocusTest, ACompletionSentAgainLogsNothingMore) {
  // focus_for comes before each completion, since a completion needs a started session covering
  // its minutes.
  ana.focus_for(card["id"], 25);
  auto first = ana.post("/game/pomodoro/complete", completion(25, "sessao-1"));
  ASSERT_EQ(first.status, 200);
  // The card belongs to no project, so the project fields come back empty or null.
  EXPECT_EQ(first.body["duplicate"], false);
  EXPECT_EQ(first.body["exp_gained"], 25);
  EXPECT_EQ(first.body["card"]["minutes"], 25);
  EXPECT_EQ(first.body["project_progress"], json::array());
  EXPECT_TRUE(first.body["project"].is_null());
  EXPECT_TRUE(first.body["project_progress_error"].is_null());

  // The same session id with the same figures answers 200 with duplicate true and the original
  // exp, and adds no minutes.
  auto retry = ana.post("/game/pomodoro/complete", completion(25, "sessao-1"));
  ASSERT_EQ(retry.status, 200);
  EXPECT_EQ(retry.body["duplicate"], true);
  EXPECT_EQ(retry.body["exp_gained"], 25);
  EXPECT_EQ(retry.body["card"]["minutes"], 25);

  // A retry after the card was archived still answers, and logs nothing.
  auto other = ana.create_card("Arquivada depois", 1);
  json other_completion = {{"card_id", other["id"]}, {"logged_minutes", 5}, {"session_id", "sessao-x"}};
  ana.focus_for(other["id"], 5);
  ana.post("/game/pomodoro/complete", other_completion);
  ana.del("/board/cards/" + other["id"].get<std::string>());
  // The retry finds the session logged and still answers duplicate, with a null card since the
  // card is gone.
  auto late_retry = ana.post("/game/pomodoro/complete", other_completion);
  EXPECT_EQ(late_retry.status, 200);
  EXPECT_EQ(late_retry.body["duplicate"], true);
  EXPECT_TRUE(late_retry.body["card"].is_null());

  // After sessao-2 the card has 25 + 10 = 35 minutes, while hunt total, exp and today's focus are
  // 25 + 5 + 10 = 40 across both cards; three sessions give three completed events, retries none.
  ana.focus_for(card["id"], 10);
  ana.post("/game/pomodoro/complete", completion(10, "sessao-2"));
  EXPECT_EQ(ana.column_titles("Doing").size(), 1u);
  EXPECT_EQ(ana.get("/board").body["columns"][1]["cards"][0]["minutes"], 35);
  EXPECT_EQ(ana.get("/board/stats").body["hunt_minutes_total"], 40);
  EXPECT_EQ(ana.profile()["exp_total"], 40);
  // Today's date comes from the challenge endpoint and is then used to fetch that day's daily
  // record.
  auto today = ana.get("/game/daily/" + ana.account().user_id + "/" +
                       ana.get("/game/desafio/" + ana.account().user_id).body["date"].get<std::string>());
  EXPECT_EQ(today.body["focus_minutes"], 40);
  EXPECT_EQ(count_of("POMODORO.COMPLETED"), 3);
}

TEST_F(FocusTest, TheSameSessionWithOtherFiguresIsAConflict) {
  // Focus covers 30 minutes but sessao-1 logs 25; resending the id with 30 minutes, or on another
  // card, is a 409 and exp stays 25.
  ana.focus_for(card["id"], 30);
  ana.post("/game/pomodoro/complete", completion(25, "sessao-1"));
  auto other_amount = ana.post("/game/pomodoro/complete", completion(30, "sessao-1"));
  EXPECT_EQ(other_amount.status, 409);
  EXPECT_TRUE(other_amount.body["detail"].is_string());
  auto other = ana.create_card("Outra", 1);
  ana.focus_for(other["id"], 25);
  auto other_card = ana.post("/game/pomodoro/complete",
                             {{"card_id", other["id"]}, {"logged_minutes", 25}, {"session_id", "sessao-1"}});
  EXPECT_EQ(other_card.status, 409);
  EXPECT_EQ(ana.profile()["exp_total"], 25);
}

TEST_F(FocusTest, CompletionsRacingEachOtherLogOnce) {
  // Eight threads send the same completion at once; all get 200, yet minutes and exp rise by 20
  // only once.
  constexpr int kSenders = 8;
  std::vector<int> statuses(kSenders);
  ana.focus_for(card["id"], 20);
  std::vector<std::thread> senders;
  for (int i = 0; i < kSenders; ++i) {
    senders.emplace_back([&, i] {
      // Each thread uses its own ApiClient on ana's account.
      ApiClient sender{server, ana.account()};
      statuses[i] = sender.post("/game/pomodoro/complete", completion(20, "corrida")).status;
    });
  }
  for (auto& sender : senders) sender.join();
  EXPECT_TRUE(std::all_of(statuses.begin(), statuses.end(), [](int s) { return s == 200; }));
  EXPECT_EQ(ana.get("/board").body["columns"][1]["cards"][0]["minutes"], 20);
  EXPECT_EQ(ana.profile()["exp_total"], 20);
}

TEST_F(FocusTest, CompletingCanMoveTheCardToDone) {
  ana.focus_for(card["id"], 15);
  // move_to_done puts the card in Done and adds 30 exp for completing it to the 15 for focus.
  auto done = ana.post("/game/pomodoro/complete", completion(15, "s", true));
  ASSERT_EQ(done.status, 200);
  EXPECT_EQ(done.body["card"]["list"], "Done");
  EXPECT_EQ(ana.profile()["exp_total"], 15 + 30);
  EXPECT_EQ(count_of("CARD.COMPLETED"), 1);
}

// Minutes and points follow real focus time: a completion needs a session
// started on that card and cannot log more than has passed since its start
// (ten 240-minute completions in one second once took an account from level
// 1 to 7).
TEST_F(FocusTest, ACompletionNeedsARunningSessionAndTheTimeToHavePassed) {
  // No session was started for this card, so the completion is a 409.
  auto unstarted = ana.post("/game/pomodoro/complete", completion(5, "sem-inicio"));
  EXPECT_EQ(unstarted.status, 409);
  EXPECT_TRUE(unstarted.body["detail"].is_string());

  ana.focus_for(card["id"], 5);
  // 240 minutes against 5 of focus is a 422 pointing at logged_minutes.
  auto too_long = ana.post("/game/pomodoro/complete", completion(240, "longa"));
  EXPECT_EQ(too_long.status, 422);
  EXPECT_EQ(too_long.body["detail"][0]["loc"].back(), "logged_minutes");
  // One minute of slack for the app's rounding, no more.
  EXPECT_EQ(ana.post("/game/pomodoro/complete", completion(7, "longa")).status, 422);
  // 6 = 5 minutes of focus plus the one minute of slack.
  EXPECT_EQ(ana.post("/game/pomodoro/complete", completion(6, "certa")).status, 200);
  // The logged session is over: another id on the same start is refused.
  EXPECT_EQ(ana.post("/game/pomodoro/complete", completion(1, "de-novo")).status, 409);

  // Starting again restarts the clock, and an abort ends the session.
  ana.focus_for(card["id"], 10);
  ana.post("/game/pomodoro/start", {{"card_id", card["id"]}, {"planned_minutes", 25}});
  // The start reset the clock, so the 10 minutes of earlier focus no longer count.
  EXPECT_EQ(ana.post("/game/pomodoro/complete", completion(10, "reiniciada")).status, 422);
  ana.post("/game/pomodoro/abort", {{"card_id", card["id"]}});
  // After the abort no session is running, so even one minute is a 409.
  EXPECT_EQ(ana.post("/game/pomodoro/complete", completion(1, "abortada")).status, 409);

  // Of all these attempts only the 6-minute completion was logged.
  EXPECT_EQ(ana.profile()["exp_total"], 6);
  EXPECT_EQ(ana.get("/board").body["columns"][1]["cards"][0]["minutes"], 6);
}

TEST_F(FocusTest, StartAndAbortAreAnnouncedOnTheStream) {
  // The stream is opened before start and abort so it catches both events after its greeting.
  SseClient stream(server.port(), server.stream_path(ana.account().token));
  ASSERT_EQ(stream.next()->name, "stream-status");
  auto started = ana.post("/game/pomodoro/start", {{"card_id", card["id"]}, {"planned_minutes", 5}});
  ASSERT_EQ(started.status, 200);
  EXPECT_EQ(started.body["planned_minutes"], 5);
  auto aborted = ana.post("/game/pomodoro/abort", {{"card_id", card["id"]},
                                                   {"card_name", "Estudar"},
                                                   {"planned_minutes", 5},
                                                   {"elapsed_minutes", 2}});
  EXPECT_EQ(aborted.status, 204);

  // STARTED's metadata holds the card name, though the start body sent only card_id and
  // planned_minutes.
  auto first = json::parse(stream.next()->data);
  EXPECT_EQ(first["event_type"], "POMODORO");
  EXPECT_EQ(first["event"], "STARTED");
  EXPECT_EQ(first["metadata"]["card_name"], "Estudar");
  EXPECT_EQ(first["metadata"]["planned_minutes"], 5);
  auto second = json::parse(stream.next()->data);
  EXPECT_EQ(second["event"], "ABORTED");
  EXPECT_EQ(second["metadata"]["elapsed_minutes"], 2);
}

TEST_F(FocusTest, BadFiguresAreRefused) {
  // planned 0 and 241, logged 241 and -1, a blank or 101-character session id, a missing session
  // id and negative abort figures must each give 422 with a detail array.
  const std::pair<std::string, json> cases[] = {
      {"/game/pomodoro/start", {{"card_id", card["id"]}, {"planned_minutes", 0}}},
      {"/game/pomodoro/start", {{"card_id", card["id"]}, {"planned_minutes", 241}}},
      {"/game/pomodoro/complete", completion(241, "s")},
      {"/game/pomodoro/complete", completion(-1, "s")},
      {"/game/pomodoro/complete", completion(5, "   ")},
      {"/game/pomodoro/complete", completion(5, std::string(101, 's'))},
      {"/game/pomodoro/complete", {{"card_id", card["id"]}, {"logged_minutes", 5}}},
      {"/game/pomodoro/abort", {{"card_id", card["id"]}, {"elapsed_minutes", -4}}},
      {"/game/pomodoro/abort", {{"card_id", card["id"]}, {"planned_minutes", -1}}},
  };
  for (const auto& [path, body] : cases) {
    SCOPED_TRACE(path + " " + body.dump());
    auto reply = ana.post(path, body);
    EXPECT_EQ(reply.status, 422);
    EXPECT_TRUE(reply.body["detail"].is_array());
  }
  // An unknown card is a 404, not a 422.
  EXPECT_EQ(ana.post("/game/pomodoro/start", {{"card_id", "nao-existe"}, {"planned_minutes", 5}}).status,
            404);
  EXPECT_EQ(ana.profile()["exp_total"], 0);
}

TEST_F(FocusTest, TheHuntListHoldsTheOpenCardsWithTheirPointsInTheName) {
  auto todo = ana.create_card("Ler artigo", 5);
  auto finished = ana.create_card("Terminada", 1);
  auto archived = ana.create_card("Arquivada", 1);
  ana.move_card(finished["id"], "Done");
  ana.del("/board/cards/" + archived["id"].get<std::string>());
  ana.post("/board/cards/" + todo["id"].get<std::string>() + "/labels", {{"name", "leitura"}});
  ana.patch("/board/cards/" + todo["id"].get<std::string>(), {{"due", "2027-01-05"}, {"desc", "ver https://exemplo.com"}});
  ana.focus_for(card["id"], 12);
  ana.post("/game/pomodoro/complete", completion(12, "s"));

  auto active = ana.get("/game/pomodoro/active-cards");
  ASSERT_EQ(active.status, 200);
  ASSERT_EQ(active.body["doing"].size(), 1u);
  ASSERT_EQ(active.body["to_do"].size(), 1u);
  const auto& doing = active.body["doing"][0];
  // name prefixes the card's points, while title keeps the bare name.
  EXPECT_EQ(doing["name"], "(3) Estudar");
  EXPECT_EQ(doing["list_name"], "Doing");
  EXPECT_EQ(doing["minutes_logged"], 12);
  const auto& to_do = active.body["to_do"][0];
  EXPECT_EQ(to_do["name"], "(5) Ler artigo");
  EXPECT_EQ(to_do["title"], "Ler artigo");
  EXPECT_EQ(to_do["labels"], json({"leitura"}));
  // The due day 2027-01-05 is read as 23:59 in Brasília, giving 02:59Z on the 6th.
  EXPECT_EQ(to_do["due"], "2027-01-06T02:59:00.000Z");
  EXPECT_EQ(to_do["desc"], "ver https://exemplo.com");
}

}  // namespace
}  // namespace tevra::test_support
