/*
 * Drives the review routes over HTTP. Items are written straight into the database the way lessons
 * add them, and the server's test clock is moved in whole days. The tests cover when new items
 * fall due, quiz answers that stay hidden until the server grades them, how grades set the next
 * interval, the daily cap on review points, refusal of bad grades and of another account's items,
 * and one stored item per lesson question.
 */
#include <gtest/gtest.h>

#include <string>

#include "review/items.hpp"
#include "support/api_client.hpp"
#include "support/test_server.hpp"

namespace tevra {
namespace {

using test_support::ApiClient;
using test_support::TestServer;

// Seconds in a day, used to move the server's clock.
constexpr std::int64_t kDay = 86400;

// Items go into memory the way lessons put them there; the review routes
// are what is under test.
std::string add_item(TestServer& server, const std::string& user_id, review::NewReviewItem item,
                     int position) {
  // Every item is marked as coming from position `position` of the same lesson.
  // `TheSameQuestionOfALessonIsKeptOnce` relies on two adds at one position giving back one id.
  item.user_id = user_id;
  item.source_kind = std::string(review::kFromLesson);
  item.source_id = "lesson-1";
  item.source_position = position;
  // Today's date and the timestamp come from the server's own clock, so stored items agree with
  // what the routes see after each `move_by`.
  auto& clock = server.api().clock();
  return server.api().database().write([&](storage::Connection& connection) {
    return review::add_review_item(connection, item, clock.today(), clock.iso_now());
  });
}

std::string add_flashcard(TestServer& server, const std::string& user_id, int position) {
  review::NewReviewItem item;
  item.kind = review::kFlashcardFact;
  // The flashcard's content is fixed, because these tests look only at scheduling.
  item.payload = {{"front", "Derivada de x^2"}, {"back", "2x"}, {"hint", ""}};
  return add_item(server, user_id, std::move(item), position);
}

std::string add_quiz(TestServer& server, const std::string& user_id, int position) {
  nlohmann::json question = {{"prompt", "Quanto é 2 + 2?"},
                             {"options", {"3", "4", "5"}},
                             {"answer_index", 1},
                             {"explanation", "Dois mais dois são quatro."},
                             {"bloom", "lembrar"},
                             {"concept", "soma"}};
  // The question's `answer_index` of 1 is the second option. The tests grade against that index,
  // and the due list must hide it.
  auto item = review::quiz_from_lesson_question(user_id, "", "lesson-1", position, question);
  // Cleared so the item is added with no track id.
  item.track_id.reset();
  return add_item(server, user_id, std::move(item), position);
}

std::vector<std::string> due_ids(ApiClient& api) {
  // Ids of the items listed as due now. A non-200 reply fails the calling test and yields an empty
  // list.
  auto due = api.get("/study/review/due?limit=30");
  EXPECT_EQ(due.status, 200) << due.body.dump();
  std::vector<std::string> ids;
  for (const auto& item : due.body["items"]) ids.push_back(item["id"]);
  return ids;
}

TEST(ReviewHttp, NewItemsFallDueTheNextDayAndQuizAnswersStayOnTheServer) {
  TestServer server;
  ApiClient api(server, server.sign_up());
  std::string quiz = add_quiz(server, api.account().user_id, 0);
  add_flashcard(server, api.account().user_id, 1);

  // On the day they are added, both items count toward `total` but none is due.
  auto today = api.get("/study/review/due");
  EXPECT_EQ(today.body["items"].size(), 0u);
  EXPECT_EQ(today.body["total"], 2);
  EXPECT_EQ(today.body["due_today"], 0);

  server.api().clock().move_by(kDay);
  auto tomorrow = api.get("/study/review/due");
  ASSERT_EQ(tomorrow.body["items"].size(), 2u);
  EXPECT_EQ(tomorrow.body["due_today"], 2);
  EXPECT_EQ(api.get("/study/review/stats").body["due_today"], 2);
  // Only the quiz is checked. Its three options are shown, but the answer and the explanation are
  // left out until it is graded.
  for (const auto& item : tomorrow.body["items"]) {
    if (item["id"] != quiz) continue;
    EXPECT_EQ(item["kind"], "quiz");
    EXPECT_EQ(item["bloom"], "lembrar");
    EXPECT_EQ(item["payload"]["options"].size(), 3u);
    EXPECT_FALSE(item["payload"].contains("answer_index"));
    EXPECT_FALSE(item["payload"].contains("explanation"));
  }
}

TEST(ReviewHttp, QuizzesAreCorrectedOnTheServer) {
  TestServer server;
  ApiClient api(server, server.sign_up());
  std::string right = add_quiz(server, api.account().user_id, 0);
  std::string wrong = add_quiz(server, api.account().user_id, 1);
  server.api().clock().move_by(kDay);

  // Choice 1 matches `answer_index`, so the server records grade 3 with a 3-day interval, the same
  // as a first "good" review in the scheduler reference. The graded reply then reveals the answer
  // and the explanation.
  auto graded_right = api.post("/study/review/items/" + right, {{"choice", 1}});
  ASSERT_EQ(graded_right.status, 200) << graded_right.body.dump();
  EXPECT_EQ(graded_right.body["correct"], true);
  EXPECT_EQ(graded_right.body["nota"], 3);
  EXPECT_EQ(graded_right.body["intervalo_dias"], 3);
  EXPECT_EQ(graded_right.body["item"]["payload"]["answer_index"], 1);
  EXPECT_EQ(graded_right.body["item"]["payload"]["explanation"], "Dois mais dois são quatro.");

  // Choice 2 is wrong, so it becomes grade 1 with a 1-day interval, the same as a first "again"
  // review.
  auto graded_wrong = api.post("/study/review/items/" + wrong, {{"choice", 2}});
  EXPECT_EQ(graded_wrong.body["correct"], false);
  EXPECT_EQ(graded_wrong.body["nota"], 1);
  EXPECT_EQ(graded_wrong.body["intervalo_dias"], 1);

  // Graded today, neither is due again today.
  EXPECT_TRUE(due_ids(api).empty());
}

TEST(ReviewHttp, AnItemForgottenComesBackSoonerThanOneRecalledEasily) {
  TestServer server;
  ApiClient api(server, server.sign_up());
  std::string forgotten = add_flashcard(server, api.account().user_id, 0);
  std::string easy = add_flashcard(server, api.account().user_id, 1);
  server.api().clock().move_by(kDay);
  // A first round of "Bom" for both, so the second grade meets a learnt item.
  for (const auto& id : {forgotten, easy}) api.post("/study/review/items/" + id, {{"nota", 3}});
  // The first grade 3 gave both items a 3-day interval, so three days later both are due again.
  server.api().clock().move_by(3 * kDay);
  ASSERT_EQ(due_ids(api).size(), 2u);

  // Grade 1 on a learnt item and grade 4 on the other must leave the forgotten one with the
  // shorter interval. Flashcard replies carry no `correct` member, since there is nothing to
  // compare.
  auto again = api.post("/study/review/items/" + forgotten, {{"nota", 1}});
  auto recalled = api.post("/study/review/items/" + easy, {{"nota", 4}});
  ASSERT_EQ(again.status, 200);
  ASSERT_EQ(recalled.status, 200);
  EXPECT_LT(again.body["intervalo_dias"].get<int>(), recalled.body["intervalo_dias"].get<int>());
  EXPECT_FALSE(again.body.contains("correct"));

  int again_days = again.body["intervalo_dias"];
  // Moving by exactly the shorter interval brings back only the forgotten item, and its single
  // grade 1 after being learnt shows as one lapse.
  server.api().clock().move_by(again_days * kDay);
  auto due = api.get("/study/review/due").body;
  ASSERT_EQ(due["items"].size(), 1u);
  EXPECT_EQ(due["items"][0]["id"], forgotten);
  EXPECT_EQ(due["items"][0]["lapses"], 1);
}

TEST(ReviewHttp, ReviewPointsStopAtTheDailyCapWhileSchedulingGoesOn) {
  TestServer server;
  ApiClient api(server, server.sign_up());
  const std::string& user_id = api.account().user_id;
  std::vector<std::string> ids;
  // 32 cards against a cap of 30 points. Every card can still be graded with 200, but the points
  // awarded stop adding up at 30, and the cap starts again the next day.
  for (int i = 0; i < 32; ++i) ids.push_back(add_flashcard(server, user_id, i));
  server.api().clock().move_by(kDay);
  EXPECT_EQ(api.get("/study/review/stats").body["exp_remaining"], 30);

  int earned = 0;
  for (const auto& id : ids) {
    auto graded = api.post("/study/review/items/" + id, {{"nota", 3}});
    ASSERT_EQ(graded.status, 200);
    earned += graded.body["exp_awarded"].get<int>();
  }
  EXPECT_EQ(earned, 30);
  EXPECT_EQ(api.get("/study/review/stats").body["exp_remaining"], 0);
  EXPECT_EQ(api.get("/study/review/due").body["due_today"], 0);

  server.api().clock().move_by(kDay);
  EXPECT_EQ(api.get("/study/review/stats").body["exp_remaining"], 30);
}

TEST(ReviewHttp, RefusesBadGradesAndOtherAccountsItems) {
  TestServer server;
  ApiClient ana(server, server.sign_up("Ana"));
  ApiClient bia(server, server.sign_up("Bia"));
  std::string card = add_flashcard(server, ana.account().user_id, 0);
  std::string quiz = add_quiz(server, ana.account().user_id, 1);
  server.api().clock().move_by(kDay);

  struct Case {
    std::string item;
    nlohmann::json body;
  };
  // The refusals are: grades outside 1 to 4, a grade given as text, as a fraction or too large to
  // fit; an empty body; a choice sent for a flashcard; a grade and a choice together; a grade sent
  // for a quiz; and choices 3 and -1, which fall outside the quiz's three options.
  const std::vector<Case> refused = {
      {card, {{"nota", 0}}},
      {card, {{"nota", 5}}},
      {card, {{"nota", "3"}}},
      {card, {{"nota", 3.5}}},
      {card, {{"nota", 99999999999999}}},
      {card, nlohmann::json::object()},
      {card, {{"choice", 0}}},
      {card, {{"nota", 3}, {"choice", 1}}},
      {quiz, {{"nota", 3}}},
      {quiz, {{"choice", 3}}},
      {quiz, {{"choice", -1}}},
  };
  for (const Case& bad : refused) {
    auto reply = ana.post("/study/review/items/" + bad.item, bad.body);
    EXPECT_EQ(reply.status, 422) << bad.body.dump();
  }
  // After every refusal both items are still due, so a refused grade changes nothing.
  EXPECT_EQ(ana.get("/study/review/due").body["due_today"], 2);

  // Another account's real item gives the same 404 as an id that does not exist.
  EXPECT_EQ(bia.post("/study/review/items/" + card, {{"nota", 3}}).status, 404);
  EXPECT_EQ(bia.post("/study/review/items/no-such-item", {{"nota", 3}}).status, 404);
  EXPECT_EQ(bia.get("/study/review/due").body["total"], 0);
  EXPECT_EQ(ana.get("/study/review/due").body["due_today"], 2);
  // A `limit` of zero is refused rather than answered with an empty list.
  EXPECT_EQ(ana.get("/study/review/due?limit=0").status, 422);
}

TEST(ReviewHttp, TheSameQuestionOfALessonIsKeptOnce) {
  TestServer server;
  ApiClient api(server, server.sign_up());
  // Adding the same lesson position twice returns the first id and leaves a single stored item.
  std::string first = add_quiz(server, api.account().user_id, 0);
  std::string again = add_quiz(server, api.account().user_id, 0);
  EXPECT_EQ(first, again);
  EXPECT_EQ(api.get("/study/review/stats").body["total"], 1);
}

}  // namespace
}  // namespace tevra
