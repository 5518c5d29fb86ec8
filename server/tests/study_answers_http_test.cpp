// Answering and disputing lessons over real HTTP: the score, the level
// decision and its points; a retried answer that awards nothing twice;
// knowledge tracing and review items from the answers; disputes that score
// the lesson again and move the level only while it is the track's last
// answered lesson; refused inputs that change nothing; and another
// account's lesson never found.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "study/lessons.hpp"
#include "study/tracks.hpp"
#include "support/api_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Four questions whose keys are options 0, 1, 2 and 3, each measuring its
// own concept.
json four_questions() {
  json questions = json::array();
  for (int i = 0; i < 4; ++i) {
    // Question i has answer_index i, so answers {0, 1, 2, 3} are all right. Each question names
    // its own concept, numbered i + 1.
    questions.push_back({{"prompt", "Questão " + std::to_string(i + 1)},
                         {"options", {"a", "b", "c", "d"}},
                         {"answer_index", i},
                         {"explanation", "Porque sim."},
                         {"bloom", "lembrar"},
                         {"concept", "conceito " + std::to_string(i + 1)}});
  }
  return questions;
}

class StudyAnswersTest : public ::testing::Test {
protected:
  // Creates the track through the API as the client's own account. The returned body carries the
  // id the other helpers use.
  json create_track(ApiClient& client, int level) {
    auto reply = client.post("/study/tracks/" + client.account().user_id,
                             {{"title", "Logaritmos"}, {"level", level}});
    EXPECT_EQ(reply.status, 201) << reply.body.dump();
    return reply.body;
  }

  // A lesson written straight into storage at the level, as generation
  // would leave it.
  std::string add_lesson(const ApiClient& client, const json& track, int level,
                         std::string day = "2026-12-01") {
    // Saves the lesson and bumps the track's generated-lesson count in one storage write,
    // returning the new lesson id through write.
    return server.api().database().write([&](storage::Connection& connection) {
      std::string id = study::save_lesson(
          connection,
          {.track_id = track["id"],
           .user_id = client.account().user_id,
           .lesson_date = day,
           .level = level,
           .engine = "local",
           .written = {{"title", "Lição de teste"},
                       {"content_md", "# Texto"},
                       {"figuras", json::array()},
                       {"questions", four_questions()}}},
          "2026-12-01T10:00:00.000Z");
      study::count_generated_lesson(connection, track["id"].get<std::string>());
      return id;
    });
  }

  Reply answer(ApiClient& client, const std::string& lesson_id, std::vector<int> answers,
               json study_seconds = 120) {
    return client.post("/study/lessons/" + lesson_id + "/answer",
                       {{"answers", answers}, {"study_seconds", study_seconds}});
  }

  // index is json so that refusal cases can send a string or a huge number.
  Reply dispute(ApiClient& client, const std::string& lesson_id, json index) {
    return client.post("/study/lessons/" + lesson_id + "/dispute",
                       {{"index", index}, {"reason", "A opção certa é outra."}});
  }

  json track_of(ApiClient& client, const json& track) {
    return client.get("/study/tracks/by-id/" + track["id"].get<std::string>()).body;
  }

  std::int64_t exp_total(ApiClient& client) { return client.profile()["exp_total"].get<std::int64_t>(); }

  // Reads the lesson's review items straight from storage, by question position in ascending
  // order. In these tests they are exactly the positions answered wrongly or left blank.
  std::vector<int> review_positions(const std::string& lesson_id) {
    return server.api().database().read([&](storage::Connection& connection) {
      auto query = connection.prepare(
          "SELECT source_position FROM review_items WHERE source_id = ? ORDER BY source_position");
      query.bind_all(lesson_id);
      std::vector<int> positions;
      while (query.step()) positions.push_back(static_cast<int>(query.column_int(0)));
      return positions;
    });
  }

  TestServer server;
  // Declared after server, so the server exists before Ana signs up on it.
  ApiClient ana{server, server.sign_up("Ana")};
};

TEST_F(StudyAnswersTest, AnAnswerIsScoredAndCountedOnceEvenWhenTheRequestIsRetried) {
  json track = create_track(ana, 3);
  std::string lesson_id = add_lesson(ana, track, 3);

  // Answers 0, 1 and 2 are right, and 0 misses question 4's key of 3, giving 3 of 4. The million
  // seconds exceed the cap checked below.
  auto first = answer(ana, lesson_id, {0, 1, 2, 0}, 1'000'000);
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["score"], json({{"correct", 3}, {"total", 4}}));
  // At level 3, a score of 3 of 4 neither raises nor lowers the level.
  EXPECT_EQ(first.body["outcome"], "HOLD");
  EXPECT_EQ(first.body["level_before"], 3);
  EXPECT_EQ(first.body["level_after"], 3);
  EXPECT_EQ(first.body["level_label"], "Rank D");
  EXPECT_EQ(first.body["exp_awarded"], 56);  // 3 × 25 × 3/4, rounded
  EXPECT_EQ(first.body["exp_result"]["new_level"], 1);
  EXPECT_EQ(first.body["lesson"]["answers"], json({0, 1, 2, 0}));
  EXPECT_EQ(first.body["lesson"]["study_seconds"], 43200);  // capped
  EXPECT_TRUE(first.body["lesson"]["answered_at"].is_string());
  EXPECT_EQ(exp_total(ana), 56);

  // The same answers again: the same result, and nothing awarded twice.
  auto retried = answer(ana, lesson_id, {0, 1, 2, 0}, 1'000'000);
  ASSERT_EQ(retried.status, 200) << retried.body.dump();
  // The retry returns the stored result unchanged, so the client cannot tell it from the first
  // reply.
  EXPECT_EQ(retried.body, first.body);
  EXPECT_EQ(exp_total(ana), 56);
  json counted = track_of(ana, track);
  // The track counters moved only once: one lesson, four questions and an accuracy of 3 / 4 =
  // 0.75.
  EXPECT_EQ(counted["lessons_answered"], 1);
  EXPECT_EQ(counted["total_questions"], 4);
  EXPECT_EQ(counted["accuracy"], 0.75);
  EXPECT_EQ(counted["streak_days"], 1);
  auto keys = ana.recent_event_keys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "STUDY.LESSON_ANSWERED"), 1);
  // Only the missed question, position 3, became a review item.
  EXPECT_EQ(review_positions(lesson_id), std::vector<int>{3});

  // Other answers to an answered lesson are refused and change nothing.
  auto other = answer(ana, lesson_id, {0, 1, 2, 3});
  // The lesson was already answered with different answers, so this is a conflict rather than a
  // retry.
  EXPECT_EQ(other.status, 409);
  EXPECT_EQ(exp_total(ana), 56);
  // No unanswered lesson is left on the track.
  EXPECT_TRUE(ana.get("/study/tracks/by-id/" + track["id"].get<std::string>() + "/pending")
                  .body.is_null());

  // Each question measured its concept once: right ones rise, the wrong one falls.
  auto concepts =
      ana.get("/study/tracks/by-id/" + track["id"].get<std::string>() + "/knowledge").body["concepts"];
  ASSERT_EQ(concepts.size(), 4u);
  for (const json& concept_ : concepts) {
    SCOPED_TRACE(concept_["name"].get<std::string>());
    EXPECT_EQ(concept_["opportunities"], 1);
    bool wrong = concept_["name"] == "conceito 4";
    EXPECT_EQ(concept_["correct"], wrong ? 0 : 1);
    if (wrong) {
      // Only the direction of each estimate is checked against 0.3, not its exact value.
      EXPECT_LT(concept_["p_know"].get<double>(), 0.3);
    } else {
      EXPECT_GT(concept_["p_know"].get<double>(), 0.3);
    }
  }
}

TEST_F(StudyAnswersTest, TheLevelMovesUpAndDownWithItsEventsAndTheStreakCountsDays) {
  json track = create_track(ana, 1);
  std::string first = add_lesson(ana, track, 1, "2026-12-01");
  // A score of 4 of 4 at level 1 raises the track to level 2.
  ASSERT_EQ(answer(ana, first, {0, 1, 2, 3}).body["outcome"], "LEVEL_UP");
  json after_up = track_of(ana, track);
  EXPECT_EQ(after_up["level"], 2);
  EXPECT_EQ(after_up["max_level_reached"], 2);

  // Moves the server clock a day ahead, so the next answer falls on a new day and the streak
  // reaches 2.
  server.api().clock().move_by(24 * 3600);
  std::string second = add_lesson(ana, track, 2, "2026-12-02");
  // -1 leaves a question blank and counts as wrong, so only question 4 is right: 1 of 4.
  auto down = answer(ana, second, {-1, -1, -1, 3});
  EXPECT_EQ(down.body["outcome"], "LEVEL_DOWN");
  EXPECT_EQ(down.body["level_after"], 1);
  EXPECT_EQ(down.body["level_label"], "Rank E");
  EXPECT_EQ(down.body["exp_awarded"], 13);  // 2 × 25 × 1/4, rounded
  json after_down = track_of(ana, track);
  EXPECT_EQ(after_down["level"], 1);
  // max_level_reached keeps the 2 reached earlier even after the drop.
  EXPECT_EQ(after_down["max_level_reached"], 2);
  EXPECT_EQ(after_down["streak_days"], 2);
  // The three blank questions became review items.
  EXPECT_EQ(review_positions(second), (std::vector<int>{0, 1, 2}));

  auto keys = ana.recent_event_keys();
  std::vector<std::string> study;
  // The prefix keeps only lesson-answered and level-change keys, checked in the order they were
  // recorded.
  std::copy_if(keys.begin(), keys.end(), std::back_inserter(study),
               [](const std::string& key) { return key.starts_with("STUDY.L"); });
  EXPECT_EQ(study, (std::vector<std::string>{"STUDY.LESSON_ANSWERED", "STUDY.LEVEL_UP",
                                             "STUDY.LESSON_ANSWERED", "STUDY.LEVEL_DOWN"}));
}

TEST_F(StudyAnswersTest, ADisputeScoresTheLessonAgainAndMovesTheLevelOnlyWhileItIsTheLast) {
  json track = create_track(ana, 3);
  std::string lesson_id = add_lesson(ana, track, 3);
  // Question 3 (key 2) and question 4 (key 3) are missed. At level 3, 3 × 25 × 2/4 = 37.5, which
  // rounds to 38.
  auto answered = answer(ana, lesson_id, {0, 1, 0, 0});  // 2 of 4: holds, 38 points
  ASSERT_EQ(answered.body["outcome"], "HOLD");
  ASSERT_EQ(exp_total(ana), 38);

  // Disputing question 4 takes it out of the score, so the same answers now count 2 of 3.
  auto once = dispute(ana, lesson_id, 3);
  ASSERT_EQ(once.status, 200) << once.body.dump();
  EXPECT_EQ(once.body["score"], json({{"correct", 2}, {"total", 3}}));
  // level_moved is true because this is still the track's last answered lesson.
  EXPECT_EQ(once.body["level_moved"], true);
  EXPECT_EQ(once.body["outcome"], "HOLD");
  EXPECT_EQ(once.body["exp_extra"], 12);  // 50 for 2 of 3, less the 38 already given
  EXPECT_EQ(once.body["lesson"]["questions"][3]["disputed"], true);
  EXPECT_EQ(once.body["lesson"]["answers"], json({0, 1, 0, 0}));

  // Disputing question 3, the other miss, leaves 2 of 2. That raises level 3 to 4 and is worth 3 ×
  // 25 = 75, of which 75 − 50 = 25 is new.
  auto twice = dispute(ana, lesson_id, 2);
  EXPECT_EQ(twice.body["score"], json({{"correct", 2}, {"total", 2}}));
  EXPECT_EQ(twice.body["outcome"], "LEVEL_UP");
  EXPECT_EQ(twice.body["level_after"], 4);
  EXPECT_EQ(twice.body["exp_extra"], 25);
  EXPECT_EQ(twice.body["exp_awarded"], 75);
  EXPECT_EQ(exp_total(ana), 75);
  json rescored = track_of(ana, track);
  EXPECT_EQ(rescored["level"], 4);
  // The track counters are rescored too: only the two undisputed questions remain, and both are
  // right.
  EXPECT_EQ(rescored["total_questions"], 2);
  EXPECT_EQ(rescored["accuracy"], 1.0);

  // Sent again, the dispute answers the same score and awards nothing.
  auto again = dispute(ana, lesson_id, 2);
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body["score"], twice.body["score"]);
  EXPECT_FALSE(again.body.contains("exp_extra"));
  EXPECT_EQ(exp_total(ana), 75);
  EXPECT_EQ(track_of(ana, track)["total_questions"], 2);

  // Once another lesson has been answered, a dispute only fixes the score.
  std::string next = add_lesson(ana, track, 4, "2026-12-02");
  // Answering the new level-4 lesson perfectly moves the track to 5, so the first lesson is no
  // longer the last one answered.
  ASSERT_EQ(answer(ana, next, {0, 1, 2, 3}).body["level_after"], 5);
  json before_late = track_of(ana, track);
  std::int64_t exp_before_late = exp_total(ana);
  // Disputing question 1 leaves only question 2, which was answered right: 1 of 1.
  auto late = dispute(ana, lesson_id, 0);
  EXPECT_EQ(late.status, 200);
  EXPECT_EQ(late.body["level_moved"], false);
  EXPECT_EQ(late.body["score"], json({{"correct", 1}, {"total", 1}}));
  EXPECT_EQ(late.body["outcome"], "LEVEL_UP");
  // The lesson's own outcome still goes from its level 3 to 4, while the track stays where it was.
  EXPECT_EQ(late.body["level_after"], 4);
  EXPECT_FALSE(late.body.contains("exp_extra"));
  EXPECT_EQ(track_of(ana, track)["level"], before_late["level"]);
  EXPECT_EQ(exp_total(ana), exp_before_late);

  auto keys = ana.recent_event_keys();
  // Four dispute requests were sent, but repeating question 3 recorded no event, so three remain.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "STUDY.QUESTION_DISPUTED"), 3);
  auto history = ana.get("/study/tracks/by-id/" + track["id"].get<std::string>() + "/lessons").body;
  ASSERT_EQ(history.size(), 2u);
  // The disputed lesson comes second in the history, and its total has dropped to its one
  // undisputed question.
  EXPECT_EQ(history[1]["score_total"], 1);
}

TEST_F(StudyAnswersTest, RefusedAnswersAndDisputesChangeNothing) {
  json track = create_track(ana, 2);
  std::string lesson_id = add_lesson(ana, track, 2);
  // Posted to directly, so refusal bodies can leave fields out or use the wrong types.
  const std::string answer_path = "/study/lessons/" + lesson_id + "/answer";

  struct Refused {
    std::string what;
    json body;
    int status;
  };
  // Each case breaks one rule: there must be exactly four answers, each a whole number from -1
  // (blank) to 3, and study_seconds must be present and non-negative.
  const std::vector<Refused> refused{
      {"too few answers", {{"answers", {0, 1, 2}}, {"study_seconds", 10}}, 422},
      {"too many answers", {{"answers", {0, 1, 2, 3, 0}}, {"study_seconds", 10}}, 422},
      {"an option past the last", {{"answers", {0, 1, 2, 4}}, {"study_seconds", 10}}, 422},
      {"below the blank", {{"answers", {0, 1, -2, 3}}, {"study_seconds", 10}}, 422},
      {"a text answer", {{"answers", {0, 1, "c", 3}}, {"study_seconds", 10}}, 422},
      {"an answer beyond 64 bits", json::parse(R"({"answers":[0,1,2,18446744073709551615],"study_seconds":1})"), 422},
      {"negative seconds", {{"answers", {0, 1, 2, 3}}, {"study_seconds", -5}}, 422},
      {"seconds not whole", {{"answers", {0, 1, 2, 3}}, {"study_seconds", 1e30}}, 422},
      {"no seconds", {{"answers", {0, 1, 2, 3}}}, 422},
      {"no answers", {{"study_seconds", 10}}, 422},
  };
  for (const Refused& each : refused) {
    SCOPED_TRACE(each.what);
    EXPECT_EQ(ana.post(answer_path, each.body).status, each.status);
  }
  // A lesson not yet answered has nothing to dispute.
  EXPECT_EQ(dispute(ana, lesson_id, 0).status, 409);  // not answered yet

  ApiClient bia{server, server.sign_up("Bia")};
  // Another account's lesson answers 404, the same as a lesson that does not exist.
  EXPECT_EQ(answer(bia, lesson_id, {0, 1, 2, 3}).status, 404);
  EXPECT_EQ(answer(ana, "nao-existe", {0, 1, 2, 3}).status, 404);

  // After every refusal, the lesson is still pending and unanswered, and no points were given.
  json pending = ana.get("/study/tracks/by-id/" + track["id"].get<std::string>() + "/pending").body;
  EXPECT_EQ(pending["id"], lesson_id);
  EXPECT_TRUE(pending["answered_at"].is_null());
  EXPECT_EQ(exp_total(ana), 0);

  ASSERT_EQ(answer(ana, lesson_id, {0, 1, 2, 3}).status, 200);
  // 4 is past the last question, -1 is below the first, 1e9 is far past both and "1" is a string,
  // so each fails validation.
  for (json index : {json(4), json(-1), json(1e9), json("1")}) {
    SCOPED_TRACE(index.dump());
    EXPECT_EQ(dispute(ana, lesson_id, index).status, 422);
  }
  EXPECT_EQ(dispute(bia, lesson_id, 0).status, 404);
  // A reason of 2001 characters is refused.
  EXPECT_EQ(ana.post("/study/lessons/" + lesson_id + "/dispute",
                     {{"index", 0}, {"reason", std::string(2001, 'x')}})
                .status,
            422);
  json lesson = ana.get("/study/tracks/by-id/" + track["id"].get<std::string>() + "/lessons").body[0];
  // None of the refused disputes marked a question, and the score still counts all four.
  for (const json& question : lesson["questions"]) EXPECT_EQ(question["disputed"], false);
  EXPECT_EQ(lesson["score_total"], 4);
}

}  // namespace
}  // namespace tevra::test_support
