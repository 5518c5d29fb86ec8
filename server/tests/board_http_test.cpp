// The board over real HTTP: energy spent on creation, ordering of moves,
// rewards of completion, edits, labels, archive, bulk actions with partial
// failure, and the validation answers.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/api_client.hpp"
#include "support/sse_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;
using Titles = std::vector<std::string>;

class BoardTest : public ::testing::Test {
protected:
  // Counts how often one event key appears among the account's recent events; the counts below
  // assume this list covers every event the test produced.
  int count_of(const std::string& key) {
    auto keys = ana.recent_event_keys();
    return static_cast<int>(std::count(keys.begin(), keys.end(), key));
  }

  TestServer server;
  // Members are initialized in declaration order, so the server exists before the account signs up
  // through it.
  ApiClient ana{server, server.sign_up("Ana")};
};

TEST_F(BoardTest, ANewAccountHasThreeEmptyColumns) {
  auto board = ana.get("/board");
  ASSERT_EQ(board.status, 200);
  ASSERT_EQ(board.body["columns"].size(), 3u);
  Titles names;
  for (const auto& column : board.body["columns"]) {
    names.push_back(column["name"]);
    EXPECT_TRUE(column["cards"].empty());
  }
  EXPECT_EQ(names, (Titles{"To Do", "Doing", "Done"}));
  // Only the flag's type is checked here; its value depends on sprint state.
  EXPECT_TRUE(board.body["can_finalize_sprint"].is_boolean());
}

TEST_F(BoardTest, CreatingSpendsEnergyByTheCostTableUntilThereIsNotEnough) {
  // Difficulty 21 costs 89 of the starting 100 energy, leaving 11.
  auto first = ana.post("/board/cards", {{"title", "Planejar"}, {"difficulty", 21}});
  ASSERT_EQ(first.status, 201);
  EXPECT_EQ(first.body["stamina_current"], 100 - 89);
  EXPECT_EQ(first.body["card"]["list"], "To Do");
  EXPECT_EQ(first.body["card"]["difficulty"], 21);

  // Difficulty 13 needs 55, more than the 11 left, so the answer is 409 with a structured detail
  // instead of a validation error.
  auto refused = ana.post("/board/cards", {{"title", "Grande demais"}, {"difficulty", 13}});
  ASSERT_EQ(refused.status, 409);
  EXPECT_EQ(refused.body["detail"]["reason"], "stamina_insufficient");
  EXPECT_EQ(refused.body["detail"]["needed"], 55);
  EXPECT_EQ(refused.body["detail"]["stamina_current"], 11);
  EXPECT_TRUE(refused.body["detail"]["message"].is_string());

  // Difficulty 2 costs 8, so 11 − 8 = 3; a new card may start directly in Doing.
  auto cheap = ana.post("/board/cards", {{"title", "Pequena"}, {"difficulty", 2}, {"list", "Doing"}});
  ASSERT_EQ(cheap.status, 201);
  EXPECT_EQ(cheap.body["stamina_current"], 11 - 8);
  EXPECT_EQ(ana.profile()["stamina_current"], 3);
  // The refused card left nothing behind: no card, no energy, no event.
  EXPECT_EQ(ana.column_titles("To Do"), (Titles{"Planejar"}));
  EXPECT_EQ(ana.column_titles("Doing"), (Titles{"Pequena"}));
  // Two creations and two spends: the refused request added nothing to either count.
  EXPECT_EQ(count_of("CARD.CREATED"), 2);
  EXPECT_EQ(count_of("STAMINA.SPENT"), 2);
}

TEST_F(BoardTest, NewCardsGoOnTopAndMovesPlaceAtTopOrBottom) {
  auto a = ana.create_card("A", 1);
  auto b = ana.create_card("B", 1);
  auto c = ana.create_card("C", 1);
  // Each new card is placed above the previous ones, so creating A, B, C reads C, B, A.
  EXPECT_EQ(ana.column_titles("To Do"), (Titles{"C", "B", "A"}));

  ana.move_card(a["id"], "Doing", "top");
  ana.move_card(b["id"], "Doing", "top");
  // A goes to the top, B goes above it, and C goes to the bottom, giving B, A, C.
  ana.move_card(c["id"], "Doing", "bottom");
  EXPECT_EQ(ana.column_titles("Doing"), (Titles{"B", "A", "C"}));
  EXPECT_TRUE(ana.column_titles("To Do").empty());

  // Within its own column a card can go back to the top.
  ana.move_card(c["id"], "Doing", "top");
  EXPECT_EQ(ana.column_titles("Doing"), (Titles{"C", "B", "A"}));

  // Without pos, a move puts the card last.
  auto moved = ana.post("/board/cards/" + a["id"].get<std::string>() + "/move", {{"list", "To Do"}});
  ASSERT_EQ(moved.status, 200);
  EXPECT_EQ(moved.body["list"], "To Do");
  EXPECT_EQ(moved.body["id"], a["id"]);
}

TEST_F(BoardTest, ACardEarnsItsPointsOnlyTheFirstTimeItReachesDone) {
  // Difficulty 8 pays 80 points on completion.
  auto card = ana.create_card("Relatório", 8);
  auto done = ana.move_card(card["id"], "Done");
  EXPECT_TRUE(done["due_complete"]);
  EXPECT_TRUE(done["completed_at"].is_string());
  EXPECT_EQ(ana.profile()["exp_total"], 80);

  // Moving out of Done clears due_complete, and returning does not pay again: still 80 points, one
  // completion and three moves.
  auto back = ana.move_card(card["id"], "Doing");
  EXPECT_FALSE(back["due_complete"]);
  ana.move_card(card["id"], "Done");
  EXPECT_EQ(ana.profile()["exp_total"], 80);
  EXPECT_EQ(count_of("CARD.COMPLETED"), 1);
  EXPECT_EQ(count_of("CARD.MOVED"), 3);

  // The single completion shows in the total, in the week's count and as a one-day streak.
  auto stats = ana.get("/board/stats").body;
  EXPECT_EQ(stats["cards_completed_total"], 1);
  EXPECT_EQ(stats["cards_completed_week"], 1);
  EXPECT_EQ(stats["streak_days"], 1);
}

TEST_F(BoardTest, CrossingAThresholdRaisesTheLevelWithItsEvent) {
  // Difficulty 21 pays enough on completion to cross the first level threshold.
  auto hard = ana.create_card("Migração", 21);
  // The stream is opened before the move, and its first message is the status, so everything read
  // afterward comes from the move.
  SseClient stream(server.port(), server.stream_path(ana.account().token));
  ASSERT_EQ(stream.next()->name, "stream-status");
  ana.move_card(hard["id"], "Done");

  // Level 2, with exp counted inside the new level, 200 still to go, and the energy cap raised
  // from 100 to 105.
  auto profile = ana.profile();
  EXPECT_EQ(profile["level"], 2);
  EXPECT_EQ(profile["exp"], 110);
  EXPECT_EQ(profile["exp_to_next"], 200);
  EXPECT_EQ(profile["stamina_max"], 105);

  std::vector<std::string> streamed;
  // Reads until half a second passes with no event; the list must match this exact order.
  while (auto event = stream.next(std::chrono::milliseconds(500))) {
    auto data = json::parse(event->data);
    streamed.push_back(data["event_type"].get<std::string>() + "." + data["event"].get<std::string>());
    if (streamed.back() == "LEVEL.UP") {
      EXPECT_EQ(data["metadata"]["from_level"], 1);
      EXPECT_EQ(data["metadata"]["to_level"], 2);
    }
  }
  EXPECT_EQ(streamed, (Titles{"CARD.MOVED", "CARD.COMPLETED", "EXP.GAINED", "LEVEL.UP",
                              "DAILY.TARGET_MET"}));
}

TEST_F(BoardTest, EditingChangesOnlyTheFieldsSent) {
  auto card = ana.create_card("Título", 3);
  std::string path = "/board/cards/" + card["id"].get<std::string>();
  // Markup and quote characters that must come back exactly as sent.
  const std::string hostile = "<img src=x onerror=alert(1)> \"aspas\" 'e' & ;--";

  // Only desc and due are sent, so title and difficulty must keep their values.
  auto edited = ana.patch(path, {{"desc", hostile}, {"due", "2026-12-31"}});
  ASSERT_EQ(edited.status, 200);
  EXPECT_EQ(edited.body["desc"], hostile);
  // A date-only deadline becomes 23:59 local time, stored in UTC three hours later, which is
  // 02:59Z on the following day.
  EXPECT_EQ(edited.body["due"], "2027-01-01T02:59:00.000Z");
  EXPECT_EQ(edited.body["title"], "Título");
  EXPECT_EQ(edited.body["difficulty"], 3);

  // clear_due nulls the deadline, the title is trimmed, and the unsent desc stays as it was.
  auto cleared = ana.patch(path, {{"clear_due", true}, {"title", "  Novo  "}, {"difficulty", 13}});
  ASSERT_EQ(cleared.status, 200);
  EXPECT_TRUE(cleared.body["due"].is_null());
  EXPECT_EQ(cleared.body["title"], "Novo");
  EXPECT_EQ(cleared.body["difficulty"], 13);
  EXPECT_EQ(cleared.body["desc"], hostile);
  EXPECT_EQ(count_of("CARD.UPDATED"), 2);
}

TEST_F(BoardTest, BadCardValuesAreRefusedWithTheMemberNamed) {
  auto card = ana.create_card("Válida", 1);
  std::string path = "/board/cards/" + card["id"].get<std::string>();
  struct Case {
    const char* label;
    std::string method;
    std::string path;
    json body;
    std::string member;
  };
  // Each case breaks one member, and the first error's location must name it; a deadline sent
  // together with clear_due is blamed on clear_due, and PATCH refuses list because columns change
  // only through the move route.
  const std::vector<Case> cases{
      {"blank title", "POST", "/board/cards", {{"title", "   "}, {"difficulty", 2}}, "title"},
      {"long title", "POST", "/board/cards", {{"title", std::string(501, 'x')}, {"difficulty", 2}}, "title"},
      {"difficulty off the scale", "POST", "/board/cards", {{"title", "x"}, {"difficulty", 4}}, "difficulty"},
      {"huge difficulty", "POST", "/board/cards", {{"title", "x"}, {"difficulty", 1LL << 40}}, "difficulty"},
      {"new card in Done", "POST", "/board/cards", {{"title", "x"}, {"difficulty", 2}, {"list", "Done"}}, "list"},
      {"difficulty as text", "PATCH", path, {{"difficulty", "5"}}, "difficulty"},
      {"deadline in another form", "PATCH", path, {{"due", "31/12/2026"}}, "due"},
      {"deadline and clearing", "PATCH", path, {{"due", "2026-12-31"}, {"clear_due", true}}, "clear_due"},
      {"clearing with false", "PATCH", path, {{"clear_due", false}}, "clear_due"},
      {"long description", "PATCH", path, {{"desc", std::string(20001, 'd')}}, "desc"},
      {"unknown member", "PATCH", path, {{"list", "Done"}}, "list"},
      {"unknown column", "POST", path + "/move", {{"list", "Backlog"}}, "list"},
      {"unknown source", "POST", path + "/move", {{"list", "Done"}, {"source", "robot"}}, "source"},
      {"unknown position", "POST", path + "/move", {{"list", "Done"}, {"pos", "middle"}}, "pos"},
      {"blank label", "POST", path + "/labels", {{"name", " "}}, "name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Only POST and PATCH are used in the cases, so anything not POST is sent as PATCH.
    Reply reply = c.method == "POST" ? ana.post(c.path, c.body) : ana.patch(c.path, c.body);
    ASSERT_EQ(reply.status, 422);
    ASSERT_TRUE(reply.body["detail"].is_array());
    EXPECT_EQ(reply.body["detail"][0]["loc"][1], c.member);
    EXPECT_TRUE(reply.body["detail"][0]["msg"].is_string());
  }
  // Nothing changed along the way.
  auto board = ana.get("/board").body;
  EXPECT_EQ(board["columns"][0]["cards"].size(), 1u);
  EXPECT_EQ(board["columns"][0]["cards"][0]["title"], "Válida");
}

TEST_F(BoardTest, LabelsAreSharedByNameAndAddedOnce) {
  auto first = ana.create_card("Um", 1);
  auto second = ana.create_card("Dois", 1);
  std::string first_path = "/board/cards/" + first["id"].get<std::string>();

  // A label is found by name: adding the same name again returns the same id instead of creating a
  // second label.
  auto added = ana.post(first_path + "/labels", {{"name", "Reunião"}});
  ASSERT_EQ(added.status, 200);
  auto again = ana.post(first_path + "/labels", {{"name", "Reunião"}});
  EXPECT_EQ(again.body["label_id"], added.body["label_id"]);
  // Only the ASCII letters differ in case here, and they still resolve to the existing label.
  auto other_case = ana.post("/board/cards/" + second["id"].get<std::string>() + "/labels",
                             {{"name", "REUNIãO"}});
  EXPECT_EQ(other_case.body["label_id"], added.body["label_id"]);

  auto labels = ana.get("/board/labels").body;
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]["name"], "Reunião");
  EXPECT_EQ(count_of("LABEL.CREATED"), 1);

  // Removal unlinks the label from the first card only; the second card keeps it.
  auto removed = ana.del(first_path + "/labels/" + added.body["label_id"].get<std::string>());
  EXPECT_EQ(removed.status, 204);
  auto board = ana.get("/board").body["columns"][0]["cards"];
  for (const auto& card : board) {
    EXPECT_EQ(card["labels"].size(), card["id"] == first["id"] ? 0u : 1u);
  }
  // An unknown label id gives 404, not 204.
  EXPECT_EQ(ana.del(first_path + "/labels/nao-existe").status, 404);
}

// Deleting a card archives it: it leaves the columns but stays in the completion count, and any
// later delete or edit gives 404.
TEST_F(BoardTest, ArchivedCardsLeaveTheBoardButStillCount) {
  auto card = ana.create_card("Feita", 2);
  ana.move_card(card["id"], "Done");
  std::string path = "/board/cards/" + card["id"].get<std::string>();
  EXPECT_EQ(ana.del(path).status, 204);
  EXPECT_TRUE(ana.column_titles("Done").empty());
  EXPECT_EQ(ana.get("/board/stats").body["cards_completed_total"], 1);
  EXPECT_EQ(ana.del(path).status, 404);
  EXPECT_EQ(ana.patch(path, {{"title", "x"}}).status, 404);
  EXPECT_EQ(count_of("CARD.ARCHIVED"), 1);
}

// Before the move, Bia's card id is fetched to create a card that belongs to another account.
TEST_F(BoardTest, BulkActionsApplyToTheFoundCardsAndReportTheRest) {
  ApiClient bia{server, server.sign_up("Bia")};
  auto bias = bia.create_card("Da Bia", 1);
  auto a = ana.create_card("A", 5);
  auto b = ana.create_card("B", 1);

  // The ids mix the account's two cards, another account's card, an unknown id, and a repeat of A.
  auto moved = ana.post("/board/cards/bulk",
                        {{"card_ids", {a["id"], bias["id"], "nao-existe", b["id"], a["id"]}},
                         {"move_to", "Done"}});
  ASSERT_EQ(moved.status, 200);
  // done lists each moved card once, in request order; the repeated A is neither moved twice nor
  // reported, so failed holds only the foreign and unknown ids.
  EXPECT_EQ(moved.body["done"], json({a["id"], b["id"]}));
  ASSERT_EQ(moved.body["failed"].size(), 2u);
  EXPECT_EQ(moved.body["failed"][0]["id"], bias["id"]);
  EXPECT_TRUE(moved.body["failed"][0]["detail"].is_string());
  // B, moved after A, ends up above it in Done.
  EXPECT_EQ(ana.column_titles("Done"), (Titles{"B", "A"}));
  // Difficulty 5 pays 50 and difficulty 1 pays 10.
  EXPECT_EQ(ana.profile()["exp_total"], 50 + 10);
  EXPECT_EQ(bia.column_titles("To Do"), (Titles{"Da Bia"}));
  // The request emits one bulk event for the whole batch but a completion event for each card.
  EXPECT_EQ(count_of("CARD.BULK_UPDATED"), 1);
  EXPECT_EQ(count_of("CARD.COMPLETED"), 2);

  auto dated = ana.post("/board/cards/bulk", {{"card_ids", {a["id"], b["id"]}}, {"due", "2027-03-10"}});
  EXPECT_EQ(dated.body["done"].size(), 2u);
  // columns[2] is Done, where both cards now sit.
  json done_column = ana.get("/board").body["columns"][2]["cards"];
  for (const auto& card : done_column) {
    EXPECT_EQ(card["due"], "2027-03-11T02:59:00.000Z");
  }
  // These replies are not checked; the final board shows their combined effect: A archived and B's
  // deadline cleared.
  ana.post("/board/cards/bulk", {{"card_ids", {a["id"]}}, {"add_label", "urgente"}});
  ana.post("/board/cards/bulk", {{"card_ids", {a["id"], b["id"]}}, {"clear_due", true}});
  auto archived = ana.post("/board/cards/bulk", {{"card_ids", {a["id"]}}, {"archive", true}});
  EXPECT_EQ(archived.body["done"], json({a["id"]}));
  auto board = ana.get("/board").body["columns"][2]["cards"];
  ASSERT_EQ(board.size(), 1u);
  EXPECT_TRUE(board[0]["due"].is_null());
  EXPECT_EQ(board[0]["title"], "B");
}

TEST_F(BoardTest, BulkRequestsNeedCardsAndExactlyOneAction) {
  auto card = ana.create_card("A", 1);
  json ids = json::array({card["id"]});
  // Every case is invalid as a whole request, so none of them applies to any card.
  const std::pair<const char*, json> cases[] = {
      {"no action", {{"card_ids", ids}}},
      {"two actions", {{"card_ids", ids}, {"move_to", "Done"}, {"archive", true}}},
      {"no cards", {{"card_ids", json::array()}, {"archive", true}}},
      {"too many cards", {{"card_ids", json(std::vector<std::string>(201, "x"))}, {"archive", true}}},
      {"an id that is not text", {{"card_ids", {1}}, {"archive", true}}},
      {"unknown column", {{"card_ids", ids}, {"move_to", "Backlog"}}},
      {"bad deadline", {{"card_ids", ids}, {"due", "ontem"}}},
      {"archive false", {{"card_ids", ids}, {"archive", false}}},
  };
  for (const auto& [label, body] : cases) {
    SCOPED_TRACE(label);
    auto reply = ana.post("/board/cards/bulk", body);
    EXPECT_EQ(reply.status, 422);
    EXPECT_TRUE(reply.body["detail"].is_array());
  }
  // The card did not move and no bulk event was raised.
  EXPECT_EQ(ana.column_titles("To Do"), (Titles{"A"}));
  EXPECT_EQ(count_of("CARD.BULK_UPDATED"), 0);
}

}  // namespace
}  // namespace tevra::test_support
