// Study tracks over real HTTP: creation with defaults, listing by status,
// pausing, extension cycles, abandonment that keeps nothing in the lists,
// the level labels, the refused inputs, and one account never reaching
// another's tracks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/api_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Each test gets a fresh server and the account "Ana". The helpers go through her list path, which
// is keyed by her user id.
class StudyTracksTest : public ::testing::Test {
protected:
  std::string tracks_path(const ApiClient& client) {
    return "/study/tracks/" + client.account().user_id;
  }
  // A wrong status is reported, but the body is still returned so the test can go on.
  json create(ApiClient& client, json body) {
    auto reply = client.post(tracks_path(client), body);
    EXPECT_EQ(reply.status, 201) << reply.body.dump();
    return reply.body;
  }
  // query is appended as given, e.g. "?status=PAUSED". The listing body is a JSON array of tracks.
  std::vector<std::string> titles(ApiClient& client, const std::string& query = "") {
    auto reply = client.get(tracks_path(client) + query);
    EXPECT_EQ(reply.status, 200);
    std::vector<std::string> found;
    for (const auto& track : reply.body) found.push_back(track["title"]);
    return found;
  }

  TestServer server;
  // Declared after server, so it is initialised after the server exists.
  ApiClient ana{server, server.sign_up("Ana")};
};

TEST_F(StudyTracksTest, ANewTrackStartsActiveWithItsDefaultsAndEmptyCounters) {
  // Surrounding spaces are trimmed from the title.
  json track = create(ana, {{"title", "  Logaritmos  "}, {"topic", "bases e propriedades"}});
  EXPECT_EQ(track["title"], "Logaritmos");
  EXPECT_EQ(track["status"], "ACTIVE");
  EXPECT_EQ(track["level"], 1);
  EXPECT_EQ(track["max_level_reached"], 1);
  EXPECT_EQ(track["questions_per_lesson"], 4);
  for (const char* counter : {"lessons_generated", "lessons_answered", "total_questions",
                              "streak_days"}) {
    EXPECT_EQ(track[counter], 0) << counter;
  }
  EXPECT_EQ(track["accuracy"], 0.0);
  EXPECT_TRUE(track["extensions"].empty());

  // A level given at creation also sets max_level_reached.
  json leveled = create(ana, {{"title", "Cálculo"}, {"level", 7}, {"questions_per_lesson", 10}});
  EXPECT_EQ(leveled["level"], 7);
  EXPECT_EQ(leveled["max_level_reached"], 7);
  auto detail = ana.get("/study/tracks/by-id/" + leveled["id"].get<std::string>());
  ASSERT_EQ(detail.status, 200);
  EXPECT_EQ(detail.body, leveled);
  // Listed in creation order.
  EXPECT_EQ(titles(ana), (std::vector<std::string>{"Logaritmos", "Cálculo"}));
}

TEST_F(StudyTracksTest, RefusedInputsNameTheirField) {
  struct Case {
    json body;
    std::string field;
  };
  // Each case must be refused with 422, and the second entry of "loc" must name the field at
  // fault.
  const std::vector<Case> cases{
      {{{"title", std::string(10000, 'a')}}, "title"},  // refused whole, never cut
      {{{"title", "   "}}, "title"},
      {{{"title", "T"}, {"level", 0}}, "level"},
      {{{"title", "T"}, {"level", 11}}, "level"},
      {{{"title", "T"}, {"questions_per_lesson", 0}}, "questions_per_lesson"},
      {{{"title", "T"}, {"topic", std::string(4001, 'x')}}, "topic"},
      {{{"title", "T"}, {"color", "azul"}}, "color"},
      {{{"topic", "sem título"}}, "title"},
  };
  for (const Case& c : cases) {
    auto reply = ana.post(tracks_path(ana), c.body);
    ASSERT_EQ(reply.status, 422) << c.body.dump().substr(0, 80);
    EXPECT_EQ(reply.body["detail"][0]["loc"][1], c.field) << c.body.dump().substr(0, 80);
  }
  // None of the refused bodies created a track.
  EXPECT_TRUE(titles(ana).empty());
}

TEST_F(StudyTracksTest, PausingFiltersByStatusAndExtendingKeepsTheLevel) {
  std::string id = create(ana, {{"title", "Física"}, {"level", 3}})["id"];
  create(ana, {{"title", "Química"}});
  auto paused = ana.patch("/study/tracks/by-id/" + id, {{"status", "PAUSED"}});
  ASSERT_EQ(paused.status, 200);
  EXPECT_EQ(paused.body["status"], "PAUSED");
  EXPECT_EQ(titles(ana, "?status=PAUSED"), (std::vector<std::string>{"Física"}));
  EXPECT_EQ(titles(ana, "?status=ACTIVE"), (std::vector<std::string>{"Química"}));
  // PATCH cannot set ABANDONED; the next test abandons a track through DELETE.
  EXPECT_EQ(ana.patch("/study/tracks/by-id/" + id, {{"status", "ABANDONED"}}).status, 422);

  auto extended = ana.post("/study/tracks/by-id/" + id + "/extend",
                           {{"feedback", "cinemática"}, {"instructions", "dinâmica"}});
  ASSERT_EQ(extended.status, 200);
  EXPECT_EQ(extended.body["level"], 3);
  // Level 3 carries the label "Rank D".
  EXPECT_EQ(extended.body["level_label"], "Rank D");
  ana.post("/study/tracks/by-id/" + id + "/extend", {{"instructions", "energia"}});
  auto cycles = ana.get("/study/tracks/by-id/" + id).body["extensions"];
  ASSERT_EQ(cycles.size(), 2u);
  EXPECT_EQ(cycles[0]["feedback"], "cinemática");
  EXPECT_EQ(cycles[0]["instructions"], "dinâmica");
  // level_at records the level at the time of extension: 3 here.
  EXPECT_EQ(cycles[0]["level_at"], 3);
  EXPECT_EQ(cycles[1]["instructions"], "energia");
  // The date is ten characters long.
  EXPECT_EQ(cycles[1]["date"].get<std::string>().size(), 10u);
  // Feedback that is only blanks is refused.
  EXPECT_EQ(ana.post("/study/tracks/by-id/" + id + "/extend", {{"feedback", " "}}).status, 422);
}

TEST_F(StudyTracksTest, AnAbandonedTrackLeavesEveryList) {
  std::string id = create(ana, {{"title", "Latim"}})["id"];
  ASSERT_EQ(ana.del("/study/tracks/by-id/" + id).status, 204);
  EXPECT_TRUE(titles(ana).empty());
  EXPECT_EQ(ana.get("/study/tracks/by-id/" + id).status, 404);
  // A second delete of the same track gives 404.
  EXPECT_EQ(ana.del("/study/tracks/by-id/" + id).status, 404);
  EXPECT_EQ(ana.post("/study/tracks/by-id/" + id + "/lesson-generation",
                     {{"idempotency_key", "chave-de-teste-1"}})
                .status,
            404);
}

TEST_F(StudyTracksTest, LevelLabelsRunFromRankEToRankS) {
  auto levels = ana.get("/study/levels");
  ASSERT_EQ(levels.status, 200);
  // Ten labels, keyed by the level as a string, "1" through "10".
  EXPECT_EQ(levels.body["labels"].size(), 10u);
  EXPECT_EQ(levels.body["labels"]["1"], "Rank E");
  EXPECT_EQ(levels.body["labels"]["6"], "Rank C+");
  EXPECT_EQ(levels.body["labels"]["10"], "Rank S");
}

TEST_F(StudyTracksTest, AnotherAccountCannotReachATrack) {
  std::string id = create(ana, {{"title", "Privada"}})["id"];
  ApiClient bia{server, server.sign_up("Bia")};
  const std::string base = "/study/tracks/by-id/" + id;
  // Every path gives Bia the same 404 as a missing track.
  for (const std::string& path : {base, base + "/pending", base + "/lessons", base + "/knowledge",
                                  base + "/lesson-generation"}) {
    EXPECT_EQ(bia.get(path).status, 404) << path;
  }
  EXPECT_EQ(bia.patch(base, {{"status", "PAUSED"}}).status, 404);
  EXPECT_EQ(bia.post(base + "/extend", {{"feedback", "x"}}).status, 404);
  EXPECT_EQ(bia.post(base + "/lesson-generation", {{"idempotency_key", "chave-da-bia-1"}}).status,
            404);
  EXPECT_EQ(bia.del(base).status, 404);
  // Nor read or write the list under the other account's id.
  EXPECT_EQ(bia.get(tracks_path(ana)).status, 404);
  EXPECT_EQ(bia.post(tracks_path(ana), {{"title", "Intrusa"}}).status, 404);
  EXPECT_EQ(bia.get("/study/knowledge/" + ana.account().user_id).status, 404);

  // Bia's attempts changed nothing on Ana's side.
  EXPECT_EQ(titles(ana), (std::vector<std::string>{"Privada"}));
  EXPECT_EQ(ana.get(base).body["status"], "ACTIVE");
  EXPECT_TRUE(titles(bia).empty());
}

}  // namespace
}  // namespace tevra::test_support
