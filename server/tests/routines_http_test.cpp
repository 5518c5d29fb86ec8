// Routines and wishes over real HTTP: suggestions, approval into a quest
// that puts a card on the board each due day, days kept and missed as the
// server clock moves, points credited once under concurrent requests, the
// account's own time zone, wishes with their linked quests, and bad input.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "support/api_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Seconds in a day, used to advance the test clock.
constexpr int kDay = 24 * 3600;

// Fixture around one server and Ana's account. `SetUp` pins the clock and time zone so each test
// knows the start day and the local hour.
class RoutinesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Noon UTC on a fixed day, the account at UTC: each test knows its dates.
    ASSERT_EQ(ana.post("/_test/clock", {{"day", "2026-03-02"}}).status, 200);
    auto clock = ana.get("/_test/clock").body;
    std::string now = clock["now"];
    // The hour is read from characters 11 and 12 of the ISO time. For a clock at 03:xx, the code
    // advances 9 hours; at 15:xx it goes back 3 hours. Minutes are left as they were, so the
    // result is noon to within the hour.
    int hour = std::stoi(now.substr(11, 2));
    ana.post("/_test/clock", {{"advance_seconds", (12 - hour) * 3600}});
    // Setting UTC makes the account's day turn exactly at UTC midnight, twelve hours after the
    // pinned noon.
    ASSERT_EQ(ana.put(path("/game/time-zone/"), {{"time_zone", "UTC"}, {"utc_offset_minutes", 0}}).status, 200);
  }

  // Ana's routes carry her user id in the path, between the prefix and the rest.
  std::string path(const std::string& prefix, const std::string& rest = "") {
    return prefix + ana.account().user_id + rest;
  }

  // An approval body that is valid as it stands: by default it is daily for 3 days, with 10 points
  // for each day kept.
  json suggestion(const std::string& recurrence = "DAILY", int days = 3) {
    return {{"title", "Ler 10 páginas"},
            {"description", "Um capítulo por semana"},
            {"recurrence", recurrence},
            {"custom_days", json::array()},
            {"objective_per_day", "10 páginas"},
            {"card_difficulty", 2},
            {"card_name_template", "Leitura do dia"},
            {"card_labels", {"rotina"}},
            {"duration_days", days},
            {"reward_exp_per_day", 10}};
  }

  // A failed approval is recorded as a test failure, but its body is still returned, so callers
  // read a missing `id` as null.
  json approve(const json& body) {
    auto created = ana.post(path("/recurring/", "/create"), body);
    EXPECT_EQ(created.status, 201) << created.body.dump();
    return created.body;
  }

  // The card the quest put on the board for the day, once a read of the
  // account's routines has settled it.
  std::string card_of(const std::string& quest_id, const std::string& day) {
    // Reading Ana's routines first makes the server settle her day, placing any card that is due.
    // The row is then looked up directly. An empty string means no card was placed for that day.
    EXPECT_EQ(ana.get(path("/game/recurring/")).status, 200);
    return server.api().database().read([&](storage::Connection& connection) {
      auto query = connection.prepare("SELECT card_id FROM recurring_days WHERE quest_id = ? AND day = ?");
      query.bind_all(quest_id, day);
      return query.step() ? query.column_text(0) : std::string();
    });
  }

  json quest(const std::string& id) {
    for (const auto& item : ana.get(path("/game/recurring/")).body) {
      if (item["id"] == id) return item;
    }
    // Null when the quest is not among Ana's routines.
    return nullptr;
  }

  // Sums only the points credited for routine days. The other sources and anything past 200
  // entries are not counted.
  int routine_points() {
    int total = 0;
    for (const auto& entry : ana.get(path("/game/exp/", "?limit=200")).body) {
      if (entry["source"] == "recurring_day") total += entry["amount"].get<int>();
    }
    return total;
  }

  void next_day() { ASSERT_EQ(ana.post("/_test/clock", {{"advance_seconds", kDay}}).status, 200); }

  TestServer server;
  ApiClient ana{server, server.sign_up("Ana")};
};

TEST_F(RoutinesTest, SuggestionsAndRefinementComeFromTheLocalPlanner) {
  // Suggestions come from the server's own planner: three of them, and the first is daily.
  auto suggested = ana.post("/recurring/suggest", {{"goal", "Estudar Python"}, {"context", ""}, {"duration_days", 30}});
  ASSERT_EQ(suggested.status, 200);
  ASSERT_EQ(suggested.body["suggestions"].size(), 3u);
  EXPECT_EQ(suggested.body["suggestions"][0]["recurrence"], "DAILY");

  // The feedback must reshape the first suggestion: its recurrence becomes WEEKDAY and the morning
  // note is put in front of its objective.
  auto refined = ana.post("/recurring/refine", {{"goal", "Estudar Python"},
                                                {"context", ""},
                                                {"duration_days", 30},
                                                {"previous_suggestions", suggested.body["suggestions"]},
                                                {"feedback", "menos dias, de manhã"}});
  ASSERT_EQ(refined.status, 200);
  EXPECT_EQ(refined.body["suggestions"][0]["recurrence"], "WEEKDAY");
  EXPECT_EQ(refined.body["suggestions"][0]["objective_per_day"], "De manhã: 25 minutos: Estudar Python");
}

TEST_F(RoutinesTest, BadInputIsRefusedAndChangesNothing) {
  const std::string goal_5000(5000, 'a');
  struct Case {
    const char* name;
    std::string path;
    json body;
  };
  // A valid suggest body. `with` copies a body and replaces one member, so each case differs from
  // a valid request in one place only, or two for the nested ones.
  json base = {{"goal", "Correr"}, {"context", ""}, {"duration_days", 30}};
  auto with = [](json body, const char* member, json value) {
    body[member] = std::move(value);
    return body;
  };
  // The cases are: a goal too long or made only of spaces; durations of 0 and 366, on both sides
  // of the accepted range; a refinement with no feedback or with a previous suggestion that has an
  // unknown recurrence; custom days 7 and -1, or no days at all; an approval of 366 days; and a
  // wish with a blank title.
  const std::vector<Case> cases{
      {"goal of 5,000 characters", "/recurring/suggest", with(base, "goal", goal_5000)},
      {"goal of spaces", "/recurring/suggest", with(base, "goal", "   ")},
      {"duration 0", "/recurring/suggest", with(base, "duration_days", 0)},
      {"duration 366", "/recurring/suggest", with(base, "duration_days", 366)},
      {"duration abc", "/recurring/suggest", with(base, "duration_days", "abc")},
      {"refine without feedback", "/recurring/refine", base},
      {"refine with a bad previous suggestion", "/recurring/refine",
       with(with(base, "feedback", "menos dias"), "previous_suggestions", json::array({{{"title", "x"}, {"recurrence", "HOURLY"}, {"duration_days", 3}}}))},
      {"custom day 7", path("/recurring/", "/create"),
       with(with(suggestion(), "recurrence", "CUSTOM"), "custom_days", {1, 7})},
      {"custom day -1", path("/recurring/", "/create"),
       with(with(suggestion(), "recurrence", "CUSTOM"), "custom_days", {-1})},
      {"custom without days", path("/recurring/", "/create"), with(suggestion(), "recurrence", "CUSTOM")},
      {"approval of duration 366", path("/recurring/", "/create"), with(suggestion(), "duration_days", 366)},
      {"wish without a title", "/wishes/plan", {{"title", "  "}, {"description", ""}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(ana.post(test.path, test.body).status, 422);
  }
  // None of the refused approvals left a quest behind.
  EXPECT_EQ(ana.get(path("/game/recurring/")).body, json::array());
  EXPECT_EQ(ana.get(path("/game/recurring/", "?status=SOMETIMES")).status, 422);

  auto quest = approve(suggestion());
  std::string id = quest["id"];
  // A status that is not a known word, or not text at all, is refused.
  EXPECT_EQ(ana.put(path("/game/recurring/", "/" + id), {{"status", "SLEEPING"}}).status, 422);
  EXPECT_EQ(ana.put(path("/game/recurring/", "/" + id), {{"status", 3}}).status, 422);
  // The first delete removes the quest. The second finds nothing and gets a 404 with its own
  // detail.
  EXPECT_EQ(ana.del(path("/recurring/", "/" + id)).status, 204);
  auto again = ana.del(path("/recurring/", "/" + id));
  EXPECT_EQ(again.status, 404);
  EXPECT_EQ(again.body["detail"], "Meta recorrente não encontrada.");
  EXPECT_EQ(ana.get(path("/game/recurring/")).body, json::array());
}

TEST_F(RoutinesTest, AnApprovalCarryingAnotherAccountsIdIsRefused) {
  ApiClient bia{server, server.sign_up("Bia")};
  auto bia_wish = bia.post("/wishes/plan", {{"title", "Aprender japonês"}, {"description", ""}}).body;

  // An approval is refused with 403 when its body names another account's user or another
  // account's wish, even though the path is Ana's own.
  auto foreign_user = suggestion();
  foreign_user["user_id"] = bia.account().user_id;
  EXPECT_EQ(ana.post(path("/recurring/", "/create"), foreign_user).status, 403);
  auto foreign_wish = suggestion();
  foreign_wish["wish_id"] = bia_wish["id"];
  EXPECT_EQ(ana.post(path("/recurring/", "/create"), foreign_wish).status, 403);
  EXPECT_EQ(ana.get(path("/game/recurring/")).body, json::array());

  // Ana's own quest cannot be reached through Bia's path either.
  std::string id = approve(suggestion())["id"];
  // Bia using her own path with Ana's quest id gets 404, and the quest keeps its ACTIVE status.
  EXPECT_EQ(bia.put("/game/recurring/" + bia.account().user_id + "/" + id, {{"status", "PAUSED"}}).status, 404);
  EXPECT_EQ(bia.del("/recurring/" + bia.account().user_id + "/" + id).status, 404);
  EXPECT_EQ(quest(id)["status"], "ACTIVE");
}

TEST_F(RoutinesTest, DaysKeptAndMissedAsTheClockMoves) {
  // A 4-day daily quest runs from the pinned day to three days later, both ends included, so it
  // needs 4 days kept.
  auto created = approve(suggestion("DAILY", 4));
  std::string id = created["id"];
  EXPECT_EQ(created["start_date"], "2026-03-02");
  EXPECT_EQ(created["end_date"], "2026-03-05");
  EXPECT_EQ(created["progress_total"], 4);

  // Day 1 and day 2 kept by finishing the day's card.
  for (const char* day : {"2026-03-02", "2026-03-03"}) {
    SCOPED_TRACE(day);
    std::string card = card_of(id, day);
    ASSERT_FALSE(card.empty());
    // Moving the day's card to Done keeps that day, and progress counts 1, then 2.
    ana.move_card(card, "Done");
    EXPECT_EQ(quest(id)["progress_current"], day == std::string("2026-03-02") ? 1 : 2);
    next_day();
  }
  // Two days kept at 10 points each make 20.
  EXPECT_EQ(routine_points(), 20);
  EXPECT_EQ(ana.get(path("/game/penalties/")).body, json::array());

  // Day 3 passes with its card left undone: missed, progress kept, one mild penalty.
  ASSERT_FALSE(card_of(id, "2026-03-04").empty());
  // Day 3's card is left undone. Once the clock passes that day, the quest stays ACTIVE at 2, and
  // one INACTIVITY penalty appears with an `exp_percent` of 90.
  next_day();
  auto after_miss = quest(id);
  EXPECT_EQ(after_miss["progress_current"], 2);
  EXPECT_EQ(after_miss["status"], "ACTIVE");
  auto penalties = ana.get(path("/game/penalties/")).body;
  ASSERT_EQ(penalties.size(), 1u);
  EXPECT_EQ(penalties[0]["penalty_type"], "INACTIVITY");
  EXPECT_EQ(penalties[0]["effects"], json({{"exp_percent", 90}}));

  // The last day is left undone too; past the end date, short of the total: expired.
  next_day();
  // Day 4 is missed too, so the quest passes its end date short of 4 and becomes EXPIRED. No card
  // is placed for the day after the end.
  EXPECT_EQ(quest(id)["status"], "EXPIRED");
  EXPECT_TRUE(card_of(id, "2026-03-06").empty());
  // Each of the 4 days was placed once; 2 were kept and 2 missed.
  auto keys = ana.recent_event_keys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "QUEST.RECURRING_DAY_MATERIALIZED"), 4);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "QUEST.RECURRING_DAY_COMPLETED"), 2);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "QUEST.RECURRING_DAY_MISSED"), 2);
}

TEST_F(RoutinesTest, KeepingEveryDayCompletesTheQuestAndAPausedQuestPlacesNoCards) {
  // A 2-day quest. Day 1 is kept, then the quest is paused, so no card is placed on day 2 while it
  // stays paused.
  std::string id = approve(suggestion("DAILY", 2))["id"];
  ana.move_card(card_of(id, "2026-03-02"), "Done");
  ASSERT_EQ(ana.put(path("/game/recurring/", "/" + id), {{"status", "PAUSED"}}).status, 200);
  next_day();
  EXPECT_TRUE(card_of(id, "2026-03-03").empty());
  // Resuming on day 2 lets the next read of routines place that day's card. Finishing it reaches 2
  // of 2, and the quest becomes COMPLETED.
  auto resumed = ana.put(path("/game/recurring/", "/" + id), {{"status", "ACTIVE"}});
  ASSERT_EQ(resumed.status, 200);
  std::string card = card_of(id, "2026-03-03");
  ASSERT_FALSE(card.empty());
  ana.move_card(card, "Done");
  auto done = quest(id);
  EXPECT_EQ(done["status"], "COMPLETED");
  EXPECT_EQ(done["progress_current"], 2);
  EXPECT_EQ(ana.get(path("/game/recurring/", "?status=COMPLETED")).body.size(), 1u);
}

TEST_F(RoutinesTest, ADayIsCreditedOnceUnderConcurrentRequests) {
  // A 10-day quest with day 1 already kept. Then 12 threads race: every third forces a roll-over
  // and the rest read Ana's routines, and both kinds of request may settle her day.
  std::string id = approve(suggestion("DAILY", 10))["id"];
  ana.move_card(card_of(id, "2026-03-02"), "Done");
  std::vector<std::thread> readers;
  std::vector<int> statuses(12, 0);
  for (int i = 0; i < 12; ++i) {
    readers.emplace_back([&, i] {
      // Each thread builds its own client on Ana's account, so no client is shared across threads.
      ApiClient reader{server, ana.account()};
      statuses[i] = i % 3 == 0 ? reader.post("/_test/rollover").status
                               : reader.get("/game/recurring/" + ana.account().user_id).status;
    });
  }
  for (auto& reader : readers) reader.join();
  for (int status : statuses) EXPECT_EQ(status, 200);
  // However the requests interleave, day 1 is counted once and credited its 10 points once.
  EXPECT_EQ(quest(id)["progress_current"], 1);
  EXPECT_EQ(routine_points(), 10);
}

TEST_F(RoutinesTest, TheDayTurnsAtTheAccountsMidnightAfterATimeZoneChange) {
  // 12:00 UTC: still the 2nd in São Paulo, already the 3rd in Kiritimati.
  auto far_east = ana.put(path("/game/time-zone/"), {{"time_zone", "Pacific/Kiritimati"}, {"utc_offset_minutes", 840}});
  ASSERT_EQ(far_east.status, 200);
  EXPECT_EQ(far_east.body["today"], "2026-03-03");
  std::string id = approve(suggestion("DAILY", 5))["id"];
  EXPECT_EQ(quest(id)["start_date"], "2026-03-03");
  EXPECT_FALSE(card_of(id, "2026-03-03").empty());

  // At -180 minutes, 12:00 UTC is 09:00, so "today" goes back to the pinned day, one day before
  // the quest's start.
  auto west = ana.put(path("/game/time-zone/"), {{"time_zone", "America/Sao_Paulo"}, {"utc_offset_minutes", -180}});
  EXPECT_EQ(west.body["today"], "2026-03-02");
  // Moving back in time places nothing twice and misses nothing.
  ana.get(path("/game/recurring/"));
  ana.post("/_test/clock", {{"advance_seconds", 15 * 3600}});  // 03:00 UTC on the 3rd: 00:00 in São Paulo
  ana.get(path("/game/recurring/"));
  // The account is read first on the earlier local day, then again at local midnight when the
  // start day is reached once more. Progress stays 0 with no penalty, so the start day was not
  // taken as missed.
  EXPECT_EQ(quest(id)["progress_current"], 0);
  EXPECT_EQ(ana.get(path("/game/penalties/")).body, json::array());
  // An unknown zone name with a 900-minute offset is refused.
  EXPECT_EQ(ana.put(path("/game/time-zone/"), {{"time_zone", "X"}, {"utc_offset_minutes", 900}}).status, 422);
}

TEST_F(RoutinesTest, AWishIsPlannedIntoLinkedQuestsThatFollowItsStatus) {
  // Planning a wish answers 201 with an ACTIVE wish whose summary mentions its title.
  auto planned = ana.post("/wishes/plan", {{"title", "Aprender japonês"}, {"description", ""}});
  ASSERT_EQ(planned.status, 201);
  std::string wish_id = planned.body["id"];
  EXPECT_EQ(planned.body["status"], "ACTIVE");
  EXPECT_NE(planned.body["plan_summary"].get<std::string>().find("Aprender japonês"), std::string::npos);

  auto quests = ana.get(path("/game/wishes/", "/" + wish_id + "/quests"));
  ASSERT_EQ(quests.status, 200);
  // The plan links three quests, and the first must be kept for 90 days.
  ASSERT_EQ(quests.body.size(), 3u);
  EXPECT_EQ(quests.body[0]["progress_total"], 90);
  EXPECT_TRUE(quests.body[0]["reward_exp_per_day"].is_number());

  // Pausing the wish pauses all three linked quests, and an unknown wish status is refused.
  ASSERT_EQ(ana.put(path("/game/wishes/", "/" + wish_id), {{"status", "PAUSED"}}).status, 200);
  EXPECT_EQ(ana.get(path("/game/recurring/", "?status=PAUSED")).body.size(), 3u);
  EXPECT_EQ(ana.put(path("/game/wishes/", "/" + wish_id), {{"status", "DREAMING"}}).status, 422);
  EXPECT_EQ(ana.get(path("/game/wishes/", "?status=PAUSED")).body.size(), 1u);

  // Deleting the wish gives 204, then 404 on a repeat. Its linked quests are not removed: they
  // remain, CANCELLED.
  ASSERT_EQ(ana.del(path("/game/wishes/", "/" + wish_id)).status, 204);
  EXPECT_EQ(ana.del(path("/game/wishes/", "/" + wish_id)).status, 404);
  EXPECT_EQ(ana.get(path("/game/wishes/")).body, json::array());
  EXPECT_EQ(ana.get(path("/game/recurring/", "?status=CANCELLED")).body.size(), 3u);
  auto keys = ana.recent_event_keys();
  for (const char* key : {"WISH.CREATED", "WISH.PLAN_GENERATED", "WISH.DELETED", "QUEST.RECURRING_CREATED"}) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  }
}

TEST_F(RoutinesTest, TheRollOverSettlesEveryAccountWhoseDayTurned) {
  ApiClient bia{server, server.sign_up("Bia")};
  // Bia is set to UTC too, so both accounts' days turn at the same moment.
  bia.put("/game/time-zone/" + bia.account().user_id, {{"time_zone", "UTC"}, {"utc_offset_minutes", 0}});
  std::string ana_quest = approve(suggestion("DAILY", 5))["id"];
  auto bia_quest = bia.post("/recurring/" + bia.account().user_id + "/create", suggestion("DAILY", 5)).body;
  // After this, neither account makes a request until the roll-over is forced.
  next_day();
  // Nobody asks for anything: only the roll-over (this pass, or the
  // background one the clock move woke) can have settled both accounts.
  ASSERT_EQ(ana.post("/_test/rollover").status, 200);
  // Reads the last day a quest was settled straight from its row.
  auto settled_day = [&](const std::string& quest_id) {
    return server.api().database().read([&](storage::Connection& connection) {
      auto query = connection.prepare("SELECT settled_day FROM recurring_quests WHERE id = ?");
      query.bind_all(quest_id);
      query.step();
      return query.column_text(0);
    });
  };
  EXPECT_EQ(settled_day(ana_quest), "2026-03-03");
  EXPECT_EQ(settled_day(bia_quest["id"]), "2026-03-03");
  EXPECT_FALSE(card_of(ana_quest, "2026-03-03").empty());
  EXPECT_FALSE(card_of(bia_quest["id"], "2026-03-03").empty());
  // Both accounts are settled already, so a further pass finds no account left to settle.
  EXPECT_EQ(ana.post("/_test/rollover").body["accounts_settled"], 0);
}

// Accounts made straight in the database, each with two daily quests
// settled up to the day before: more than one roll-over transaction's worth.
std::vector<std::string> add_settled_accounts(storage::Database& database, int accounts,
                                              const std::string& yesterday) {
  // Ids run from "lote-100" upward, which the `LIKE 'lote-%'` counts below match. Each account
  // gets two daily quests of 60 days, worth 10 points a day, with both the start and the last
  // settled day set to `yesterday`. All rows go in one write.
  std::vector<std::string> ids;
  database.write([&](storage::Connection& connection) {
    for (int a = 0; a < accounts; ++a) {
      std::string user_id = "lote-" + std::to_string(100 + a);
      connection
          .prepare("INSERT INTO users (id, email, name, password_hash, created_at)"
                   " VALUES (?, ?, 'Lote', 'x', '2026-03-01T00:00:00.000Z')")
          .bind_all(user_id, user_id + "@exemplo.com")
          .run();
      for (int q = 0; q < 2; ++q) {
        connection
            .prepare("INSERT INTO recurring_quests (id, user_id, title, status, recurrence,"
                     " card_difficulty, card_name_template, card_labels, start_date, end_date,"
                     " progress_total, created_at, reward_exp_per_day, settled_day) VALUES"
                     " (?, ?, ?, 'ACTIVE', 'DAILY', 2, ?, '[\"rotina\"]', ?, '2026-04-30', 60,"
                     " '2026-03-01T00:00:00.000Z', 10, ?)")
            .bind_all(user_id + "-q" + std::to_string(q), user_id, "Rotina " + std::to_string(q),
                      "Passo " + std::to_string(q), yesterday, yesterday)
            .run();
      }
      ids.push_back(user_id);
    }
  });
  return ids;
}

TEST_F(RoutinesTest, ARollOverOfManyAccountsGivesEachItsOwnCardsLabelsAndEvents) {
  // Ana's board already has a card on top of To Do and a label the quest
  // names in another case.
  auto earlier = ana.create_card("Já estava aqui", 1);
  // This label is spelt with a capital letter, unlike the quest's lower-case label. The later
  // check that only one board label exists shows the roll-over reuses it instead of making a
  // second one.
  ASSERT_EQ(ana.post("/board/cards/" + earlier["id"].get<std::string>() + "/labels",
                     {{"name", "Rotina"}}).status, 200);
  // Approving settles Ana's current day and places its card before any roll-over runs.
  std::string ana_quest = approve(suggestion("DAILY", 5))["id"];
  // 60 accounts settled up to the day before the pinned day, so one pass must place their current
  // day.
  std::vector<std::string> accounts =
      add_settled_accounts(server.api().database(), 60, "2026-03-01");

  // The pass's own counts are not asserted: the background pass, woken by
  // the clock, may share the work. What the accounts hold is.
  ASSERT_EQ(ana.post("/_test/rollover").status, 200);
  // Counts routine cards owned by the inserted accounts: 60 accounts with 2 quests each give 120
  // after one pass.
  auto placed_cards = [&] {
    return server.api().database().read([&](storage::Connection& connection) {
      auto query = connection.prepare(
          "SELECT COUNT(*) FROM cards c JOIN recurring_days d ON d.card_id = c.id"
          " WHERE c.user_id LIKE 'lote-%'");
      query.step();
      return query.column_int(0);
    });
  };
  EXPECT_EQ(placed_cards(), 120);

  // Each event of one account as "type.event", with its metadata parsed, in the order it was
  // logged.
  auto log_of = [&](const std::string& user_id) {
    return server.api().database().read([&](storage::Connection& connection) {
      auto query = connection.prepare(
          "SELECT event_type || '.' || event, metadata FROM event_log WHERE user_id = ? ORDER BY id");
      query.bind_all(user_id);
      std::vector<std::pair<std::string, json>> events;
      while (query.step()) events.emplace_back(query.column_text(0), json::parse(query.column_text(1)));
      return events;
    });
  };
  auto count_of = [](const std::vector<std::pair<std::string, json>>& events, const char* key) {
    return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.first == key; });
  };
  // The account's To Do cards, each with a count of the lower-case "rotina" labels owned by that
  // same account.
  auto cards_of = [&](const std::string& user_id) {
    return server.api().database().read([&](storage::Connection& connection) {
      auto query = connection.prepare(
          "SELECT c.id, (SELECT COUNT(*) FROM card_labels cl JOIN board_labels l ON l.id = cl.label_id"
          " WHERE cl.card_id = c.id AND l.user_id = c.user_id AND l.name = 'rotina')"
          " FROM cards c WHERE c.user_id = ? AND c.list = 'To Do'");
      query.bind_all(user_id);
      std::vector<std::pair<std::string, std::int64_t>> cards;
      while (query.step()) cards.emplace_back(query.column_text(0), query.column_int(1));
      return cards;
    });
  };
  // Samples the first, the thirtieth and the last account. Each one holds its two cards, made its
  // routine label once, and logged two card creations and two placements.
  for (const std::string& user_id : {accounts.front(), accounts[29], accounts.back()}) {
    SCOPED_TRACE(user_id);
    auto cards = cards_of(user_id);
    ASSERT_EQ(cards.size(), 2u);
    auto log = log_of(user_id);
    EXPECT_EQ(count_of(log, "LABEL.CREATED"), 1);
    EXPECT_EQ(count_of(log, "CARD.CREATED"), 2);
    EXPECT_EQ(count_of(log, "QUEST.RECURRING_DAY_MATERIALIZED"), 2);
    // Each card carries exactly one label of its own account, and its id appears in that account's
    // own CARD.CREATED metadata. A card placed in the wrong account would fail one of these
    // checks.
    for (const auto& [card_id, rotina_labels] : cards) {
      EXPECT_EQ(rotina_labels, 1);
      // The account's log names its own cards, none of another account's.
      EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const auto& e) {
        return e.first == "CARD.CREATED" && e.second["card_id"] == card_id;
      }));
    }
  }

  // Ana's day was settled when she approved; the next day's card goes on
  // top, with the label she already had.
  next_day();
  // One more day places another 2 cards for each inserted account, so 120 + 120 = 240.
  ASSERT_EQ(ana.post("/_test/rollover").status, 200);
  EXPECT_EQ(placed_cards(), 240);
  // The new routine card goes on top of To Do, above the card that was there first.
  EXPECT_EQ(ana.column_titles("To Do").front(), "Leitura do dia");
  EXPECT_EQ(ana.column_titles("To Do").back(), "Já estava aqui");
  auto labels = ana.get("/board/labels").body;
  // Ana still has a single label, and every card on her board, old or new, carries it.
  ASSERT_EQ(labels.size(), 1u);
  for (const auto& column : ana.get("/board").body["columns"]) {
    for (const auto& card : column["cards"]) {
      ASSERT_EQ(card["labels"].size(), 1u) << card["title"];
      EXPECT_EQ(card["labels"][0]["id"], labels[0]["id"]);
    }
  }
  // Each account missed its two days and got one penalty; the label it made
  // yesterday serves today's cards.
  auto log = log_of(accounts[42]);
  // Yesterday's two cards were left undone and count as two misses. The label made the day before
  // is reused, so only one exists, and four cards are now waiting in To Do.
  EXPECT_EQ(count_of(log, "LABEL.CREATED"), 1);
  EXPECT_EQ(count_of(log, "QUEST.RECURRING_DAY_MISSED"), 2);
  EXPECT_EQ(count_of(log, "CARD.CREATED"), 4);
  EXPECT_EQ(cards_of(accounts[42]).size(), 4u);
  int penalties = server.api().database().read([&](storage::Connection& connection) {
    auto query = connection.prepare("SELECT COUNT(*) FROM penalties WHERE user_id = ?");
    query.bind_all(accounts[42]);
    query.step();
    return static_cast<int>(query.column_int(0));
  });
  // Two missed days on the same day bring one penalty, not two.
  EXPECT_EQ(penalties, 1);
}

}  // namespace
}  // namespace tevra::test_support
