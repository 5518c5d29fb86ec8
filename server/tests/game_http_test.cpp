// Game state over real HTTP: the daily challenge and its single claim, the
// day closing on /sync with its forgiving penalty, the points log and the
// recent events with their filters.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/dates.hpp"
#include "common/time.hpp"
#include "support/api_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

class GameTest : public ::testing::Test {
protected:
  // Builds "/game/<area>/<user id>" for the fixture's own account; the rules, penalties, quests
  // and points-log routes are all reached this way.
  std::string user_path(const std::string& area) { return "/game/" + area + "/" + ana.account().user_id; }

  // Completes two hard cards and logs 25 focus minutes: every kind of daily
  // challenge is then met, whichever today's is. 2 × 50 + 25 points.
  void meet_any_challenge() {
    // Difficulty 5 is the hard kind here: each card is created and moved to Done, so both count as
    // completed hard cards and earn card points.
    for (const char* title : {"Primeira", "Segunda"}) {
      auto card = ana.create_card(title, 5);
      ana.move_card(card["id"], "Done");
    }
    // The focus card is only created, never completed, so it adds no card points; its 25 logged
    // minutes bring the total to the 125 checked in the claim test.
    auto focus = ana.create_card("Foco", 1);
    ana.focus_for(focus["id"], 25);
    ana.post("/game/pomodoro/complete",
             {{"card_id", focus["id"]}, {"logged_minutes", 25}, {"session_id", "desafio"}});
  }

  // Declared before ana so the server exists when ana's initializer calls server.sign_up; swapping
  // the two members would sign up on an unconstructed server.
  TestServer server;
  ApiClient ana{server, server.sign_up("Ana")};
};

TEST_F(GameTest, ANewProfileStartsAtLevelOneWithFullEnergy) {
  auto profile = ana.profile();
  EXPECT_EQ(profile["level"], 1);
  EXPECT_EQ(profile["rank"], "E");
  EXPECT_EQ(profile["player_class"], "HUNTER_E");
  EXPECT_EQ(profile["exp"], 0);
  EXPECT_EQ(profile["exp_to_next"], 100);
  EXPECT_EQ(profile["stamina_current"], 100);
  EXPECT_EQ(profile["stamina_max"], 100);
  EXPECT_EQ(profile["streak_days"], 0);
}

TEST_F(GameTest, ReadingTheGameStoresNothingUntilTheAccountsFirstChange) {
  // Counts game_profiles rows straight from the server's database, so it sees what was stored
  // rather than what the API computes on the fly.
  auto stored_profiles = [&] {
    return server.api().database().read([&](storage::Connection& connection) {
      auto query = connection.prepare("SELECT COUNT(*) FROM game_profiles WHERE user_id = ?");
      query.bind_all(ana.account().user_id);
      query.step();
      return query.column_int(0);
    });
  };
  // Each of these reads must succeed while the row count stays at zero, so profile values like
  // full stamina are computed defaults, not stored rows.
  for (const std::string& path : {user_path("profile"), user_path("desafio"),
                                  user_path("penalties"), std::string("/board/stats")}) {
    EXPECT_EQ(ana.get(path).status, 200) << path;
  }
  EXPECT_EQ(stored_profiles(), 0);
  EXPECT_EQ(ana.profile()["stamina_current"], 100);

  // The first change stores the profile with what it changed.
  ana.create_card("Primeira", 5);
  // Creating a card spends energy, the account's first change, which is what makes the profile row
  // appear.
  EXPECT_EQ(stored_profiles(), 1);
  int after_spend = ana.profile()["stamina_current"];
  EXPECT_LT(after_spend, 100);
  // A second card, difficulty 1, must leave current stamina below the value read after the first
  // spend.
  ana.create_card("Segunda", 1);
  EXPECT_LT(ana.profile()["stamina_current"].get<int>(), after_spend);
}

TEST_F(GameTest, TheDailyChallengeIsClaimedOnceAndOnlyWhenMet) {
  auto before = ana.get(user_path("desafio"));
  ASSERT_EQ(before.status, 200);
  EXPECT_FALSE(before.body["concluido"]);
  // Claiming before the challenge is met answers 409 and changes nothing.
  EXPECT_EQ(ana.post(user_path("desafio") + "/reivindicar").status, 409);

  meet_any_challenge();
  auto met = ana.get(user_path("desafio")).body;
  EXPECT_TRUE(met["concluido"]);
  EXPECT_FALSE(met["recompensa_reivindicada"]);
  EXPECT_EQ(met["desafio"]["progresso"], met["desafio"]["alvo"]);
  int reward = met["desafio"]["recompensa_exp"];
  int before_claim = ana.profile()["exp_total"];
  // 125 = 2 hard cards × 50 + 25 focus minutes; the challenge reward is not yet in the total.
  EXPECT_EQ(before_claim, 125);

  auto claimed = ana.post(user_path("desafio") + "/reivindicar");
  ASSERT_EQ(claimed.status, 200);
  EXPECT_TRUE(claimed.body["recompensa_reivindicada"]);
  // A repeated claim still answers 200, but the final total grows by the reward only once, and the
  // completion event is logged once.
  auto again = ana.post(user_path("desafio") + "/reivindicar");
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(ana.profile()["exp_total"], before_claim + reward);

  auto keys = ana.recent_event_keys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "DESAFIO.CONCLUIDO"), 1);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "DAILY.TARGET_MET"), 1);
}

TEST_F(GameTest, AMissedDayEndsTheStreakWithOneMildPenalty) {
  std::string today = common::local_day(common::unix_now());
  // Three days met, the last of them three days ago.
  server.api().database().write([&](storage::Connection& c) {
    // Writes a profile directly: streak of 3 whose last met day is three days back, full stamina
    // stamped now. A streak survives only up to the day after its last day, so the profile already
    // reports 0 before any sync.
    c.prepare(
         "INSERT INTO game_profiles (user_id, stamina_stored, stamina_updated_at, streak_days,"
         " streak_last_day) VALUES (?, 100, ?, 3, ?)")
        .bind_all(ana.account().user_id, common::unix_now(), common::add_days(today, -3))
        .run();
  });
  EXPECT_EQ(ana.profile()["streak_days"], 0);

  // One missed span yields one penalty, not one per missed day; a forced second sync must apply
  // none.
  auto synced = ana.post("/sync");
  ASSERT_EQ(synced.status, 200);
  EXPECT_EQ(synced.body["penalties_applied"], 1);
  EXPECT_EQ(ana.post("/sync?force=true").body["penalties_applied"], 0);

  auto penalties = ana.get(user_path("penalties")).body;
  ASSERT_EQ(penalties.size(), 1u);
  EXPECT_EQ(penalties[0]["penalty_type"], "DAILY_FAILURE");
  EXPECT_EQ(penalties[0]["effects"], json({{"exp_percent", 90}}));
  EXPECT_TRUE(penalties[0]["expires_at"].is_string());

  // Points still come, at 90 %, and the streak starts again.
  auto card = ana.create_card("Recomeço", 5);
  ana.move_card(card["id"], "Done");
  // A difficulty-5 card is worth 50; at the 90 % penalty rate that is 45.
  EXPECT_EQ(ana.profile()["exp_total"], 45);
  EXPECT_EQ(ana.profile()["streak_days"], 1);
  auto keys = ana.recent_event_keys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "DAILY.STREAK_BROKEN"), 1);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "PENALTY.APPLIED"), 1);
}

// With no streak ever recorded there is no missed day to punish, so sync applies nothing and the
// list is an empty array.
TEST_F(GameTest, AnAccountThatNeverHadAStreakIsNeverPenalised) {
  EXPECT_EQ(ana.post("/sync").body["penalties_applied"], 0);
  EXPECT_EQ(ana.get(user_path("penalties")).body, json::array());
}

// meet_any_challenge leaves three log entries; newest first puts the focus session before the
// second card. A limit of 0 or a non-number is refused with 422.
TEST_F(GameTest, ThePointsLogListsTheNewestFirstUpToTheLimit) {
  meet_any_challenge();
  auto log = ana.get(user_path("exp") + "?limit=2");
  ASSERT_EQ(log.status, 200);
  ASSERT_EQ(log.body.size(), 2u);
  EXPECT_EQ(log.body[0]["source"], "focus_session");
  EXPECT_EQ(log.body[0]["amount"], 25);
  EXPECT_EQ(log.body[1]["source"], "card_completed");
  EXPECT_EQ(log.body[1]["source_detail"], "Tarefa concluída: Segunda");
  EXPECT_EQ(ana.get(user_path("exp")).body.size(), 3u);
  EXPECT_EQ(ana.get(user_path("exp") + "?limit=0").status, 422);
  EXPECT_EQ(ana.get(user_path("exp") + "?limit=dez").status, 422);
}

TEST_F(GameTest, RecentEventsFilterByCategoryAndSayWhenCut) {
  meet_any_challenge();
  // The "pontos" category may only return EXP, STAMINA, DESAFIO or LEVEL events. With nothing cut,
  // partial is an empty array and truncated is false.
  auto points = ana.get("/events/recent?category=pontos").body;
  ASSERT_FALSE(points["events"].empty());
  for (const auto& event : points["events"]) {
    EXPECT_TRUE(event["event_type"] == "EXP" || event["event_type"] == "STAMINA" ||
                event["event_type"] == "DESAFIO" || event["event_type"] == "LEVEL");
    EXPECT_TRUE(event["id"].is_string());
    EXPECT_TRUE(event["metadata"].is_object());
  }
  EXPECT_EQ(points["partial"], json::array());
  EXPECT_FALSE(points["truncated"]);

  // A limit below the number of events cuts the list and sets truncated. An unknown category or
  // days=0 answers 422.
  auto cut = ana.get("/events/recent?limit=2").body;
  EXPECT_EQ(cut["events"].size(), 2u);
  EXPECT_TRUE(cut["truncated"]);
  EXPECT_EQ(ana.get("/events/recent?category=outra").status, 422);
  EXPECT_EQ(ana.get("/events/recent?days=0").status, 422);
}

TEST_F(GameTest, QuestsAndRoutinesAreReadWithTheirStatusFilter) {
  // Quests are inserted directly for the account, one ACTIVE and one FAILED, so the status filter
  // can be checked against known rows.
  server.api().database().write([&](storage::Connection& c) {
    c.prepare(
         "INSERT INTO quests (id, user_id, title, quest_type, status, created_at)"
         " VALUES ('q1', ?, 'Ler 3 artigos', 'WEEKLY', 'ACTIVE', '2026-12-01'),"
         " ('q2', ?, 'Antiga', 'DAILY', 'FAILED', '2026-11-01')")
        .bind_all(ana.account().user_id, ana.account().user_id)
        .run();
  });
  auto active = ana.get(user_path("quests") + "?status=ACTIVE").body;
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]["title"], "Ler 3 artigos");
  // reward_extra was never set on insert and reads back as an empty object.
  EXPECT_EQ(active[0]["reward_extra"], json::object());
  EXPECT_EQ(ana.get(user_path("quests")).body.size(), 2u);
  // PAUSED is refused for quests but accepted for recurring, which returns an empty list; an
  // impossible date on the daily route answers 422.
  EXPECT_EQ(ana.get(user_path("quests") + "?status=PAUSED").status, 422);
  EXPECT_EQ(ana.get(user_path("recurring") + "?status=PAUSED").body, json::array());
  EXPECT_EQ(ana.get(user_path("daily") + "/2026-02-30").status, 422);
}

}  // namespace
}  // namespace tevra::test_support
