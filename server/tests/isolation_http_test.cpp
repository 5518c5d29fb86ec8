// Per-account isolation: every route that needs a bearer token refuses every
// kind of bad credential before doing anything, and one account never sees
// or changes another's data.

#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <array>
#include <string>

#include "admin/capabilities.hpp"
#include "auth/tokens.hpp"
#include "review/items.hpp"
#include "study/lessons.hpp"
#include "support/api_client.hpp"
#include "support/sse_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// A stand-in value for each {parameter} of a route's pattern.
std::string concrete_path(const std::string& pattern) {
  // Copies the pattern one character at a time and replaces each braced parameter with one fixed
  // word. For example, "/board/cards/{card_id}/move" becomes
  // "/board/cards/parametro-qualquer/move", so the route still matches but names nothing that
  // exists.
  std::string path;
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      path += "parametro-qualquer";
      // Jumps just past the closing brace so that the parameter's name is not copied into the
      // path.
      i = pattern.find('}', i) + 1;
    } else {
      path += pattern[i++];
    }
  }
  return path;
}

// Sends one request with the given method and headers. Every method except GET carries the same
// JSON body, DELETE included, so a route that reads a body cannot fail on the body before it
// checks credentials.
httplib::Result send(httplib::Client& client, http::Method method, const std::string& path,
                     const httplib::Headers& headers) {
  // A well-formed body, so that only the credentials can be wrong.
  const std::string body = R"({"event_type":"X","event":"Y"})";
  switch (method) {
    case http::Method::get: return client.Get(path, headers);
    case http::Method::post: return client.Post(path, headers, body, "application/json");
    case http::Method::put: return client.Put(path, headers, body, "application/json");
    case http::Method::patch: return client.Patch(path, headers, body, "application/json");
    case http::Method::del: return client.Delete(path, headers, body, "application/json");
  }
  // Reached only if the method holds a value outside the listed cases; it answers with a GET so
  // that the function still returns a result.
  return client.Get(path, headers);
}

// Produces a token shaped like a real one that the server has never issued. 32 random bytes in
// URL-safe base64 without padding take 43 characters plus the terminating NUL, which fits the
// 64-byte buffer.
std::string unknown_but_well_formed_token() {
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  char text[64];
  sodium_bin2base64(text, sizeof text, bytes.data(), bytes.size(),
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return text;
}

// Tries every route registered with bearer access against eight bad credentials and expects 401
// with a text detail each time. The routes are read from the router itself, so a newly added
// bearer route is covered without editing this test.
TEST(IsolationTest, EveryBearerRouteRefusesEveryBadCredential) {
  TestServer server;
  auto client = server.client();
  // Two real accounts supply tokens that were once valid. One has its session revoked by digest;
  // the other gets expires_at set to 1 on all its token rows, so that its token counts as expired.
  TestAccount revoked = server.sign_up();
  TestAccount expired = server.sign_up();
  server.api().sessions().revoke(*auth::digest_token(revoked.token));
  server.api().database().write([&](storage::Connection& c) {
    c.prepare("UPDATE auth_tokens SET expires_at = ? WHERE user_id = ?")
        .bind_all(1, expired.user_id)
        .run();
  });

  // Each entry pairs a label, used only in the failure trace, with the headers to send; the empty
  // header set sends no Authorization at all.
  const std::vector<std::pair<const char*, httplib::Headers>> credentials{
      {"no header", {}},
      {"empty bearer", {{"Authorization", "Bearer "}}},
      {"other scheme", {{"Authorization", "Basic dXNlcjpwYXNz"}}},
      {"garbage", {{"Authorization", "Bearer isto-nao-e-um-token"}}},
      {"token with a tail", {{"Authorization", "Bearer " + revoked.token + "x"}}},
      {"unknown token", bearer(unknown_but_well_formed_token())},
      {"revoked token", bearer(revoked.token)},
      {"expired token", bearer(expired.token)},
  };

  // Counted so that the final check can tell a real pass from a loop that found no bearer routes.
  int bearer_routes = 0;
  for (const auto& route : server.api().router().routes()) {
    if (route.access != http::Access::bearer) continue;
    ++bearer_routes;
    // One concrete path serves all credentials. Nothing named by the fixed word exists, so the 401
    // must come before any lookup of the parameter, or a 404 would show up instead.
    std::string path = concrete_path(route.pattern);
    for (const auto& [label, headers] : credentials) {
      // Names the method, path and credential in any failure, because the same assertions run once
      // per route and credential.
      SCOPED_TRACE(std::string(http::method_name(route.method)) + " " + path + ", " + label);
      auto result = send(client, route.method, path, headers);
      // Stops the test if the connection itself failed, since result would then hold no response
      // to read.
      ASSERT_TRUE(result);
      EXPECT_EQ(result->status, 401);
      EXPECT_TRUE(json_of(result)["detail"].is_string());
    }
  }
  // A lower bound rather than an exact count: adding routes does not break the test, while losing
  // most of them does.
  EXPECT_GE(bearer_routes, 28);  // every area's routes, the board and the game included
}

// Gives the staff account every capability and turns its study module off. It then checks that
// neither change reaches the customer, whose modules keep their defaults and whose capability list
// is empty.
TEST(IsolationTest, OneAccountsSettingsAndGrantsStayItsOwn) {
  TestServer server;
  auto client = server.client();
  TestAccount staff = server.sign_up("Equipe");
  TestAccount customer = server.sign_up("Cliente");
  server.api().database().write([&](storage::Connection& c) {
    admin::grant_all_capabilities(c, staff.user_id);
    // A row with enabled 0 makes study read as false for this account only; projects has no row
    // and still reads true.
    c.prepare("INSERT INTO account_modules (user_id, module, enabled) VALUES (?, 'study', 0)")
        .bind_all(staff.user_id)
        .run();
  });

  EXPECT_EQ(json_of(client.Get("/api/v1/modules", bearer(staff.token)))["modules"],
            json({{"study", false}, {"projects", true}}));
  EXPECT_EQ(json_of(client.Get("/api/v1/modules", bearer(customer.token)))["modules"],
            json({{"study", true}, {"projects", true}}));
  // The staff list is as long as the full capability table, showing that grant_all_capabilities
  // granted each entry.
  EXPECT_EQ(json_of(client.Get("/api/v1/admin/access", bearer(staff.token)))["capabilities"].size(),
            admin::kCapabilities.size());
  EXPECT_EQ(json_of(client.Get("/api/v1/admin/access", bearer(customer.token)))["capabilities"],
            json::array());
}

// Opens the second account's event stream, then publishes first from the other account and
// afterwards from the stream's owner. Events arrive in order, so a leaked event from the first
// publish would be the next message read.
TEST(IsolationTest, PublishingReachesOnlyTheCallersOwnStreams) {
  TestServer server;
  TestAccount ana = server.sign_up("Ana");
  TestAccount bia = server.sign_up("Bia");
  SseClient bias_stream(server.port(), server.stream_path(bia.token));
  // The stream opens with a stream-status message; reading it here makes the next read return a
  // published event.
  ASSERT_EQ(bias_stream.next()->name, "stream-status");

  auto client = server.client();
  auto published = client.Post("/api/v1/_test/publish", bearer(ana.token),
                               R"({"event_type":"CARD","event":"MOVED"})", "application/json");
  // Waiting for the 204 ensures the first publish has finished before the stream's owner
  // publishes.
  ASSERT_EQ(published->status, 204);
  client.Post("/api/v1/_test/publish", bearer(bia.token),
              R"({"event_type":"EXP","event":"APPLIED"})", "application/json");

  // Bia's first message is her own event: Ana's never came before it.
  auto first = bias_stream.next();
  ASSERT_TRUE(first);
  // Finding EXP, the owner's own event type, as the first message shows that the CARD event never
  // reached this stream.
  EXPECT_EQ(json::parse(first->data)["event_type"], "EXP");
}

// A pending lesson of a new study track of the account, written straight
// into storage as generation would leave it.
std::string add_study_lesson(TestServer& server, ApiClient& client) {
  // The track is created through the API for the client's own account. The lesson is then saved
  // straight into storage with one question whose answer index is 0, and write returns
  // save_lesson's result, which the caller uses as the lesson id.
  json track = client.post("/study/tracks/" + client.account().user_id, {{"title", "Trilha"}}).body;
  json question = {{"prompt", "p"}, {"options", {"a", "b"}}, {"answer_index", 0},
                   {"explanation", "e"}, {"concept", "c"}};
  return server.api().database().write([&](storage::Connection& connection) {
    return study::save_lesson(connection,
                              {.track_id = track["id"],
                               .user_id = client.account().user_id,
                               .lesson_date = "2026-12-01",
                               .level = 1,
                               .engine = "local",
                               .written = {{"title", "Lição"},
                                           {"content_md", "texto"},
                                           {"questions", json::array({question})}}},
                              "2026-12-01T10:00:00.000Z");
  });
}

// Every route that names a card, a label or an account, called by another
// account with a body it would otherwise accept: not found, and nothing of
// the owner's changes. A new route with such a parameter must be added here.
TEST(IsolationTest, AnotherAccountsCardsAndGameStateAreNotFound) {
  TestServer server;
  ApiClient ana{server, server.sign_up("Ana")};
  ApiClient bia{server, server.sign_up("Bia")};
  // Builds the owner's data of every kind the attempts name: a card with a label, a lesson, a
  // review item drawn from that lesson, a project, a daily routine and a wish.
  auto card = ana.create_card("Segredo da Ana", 5);
  std::string card_id = card["id"];
  std::string label_id =
      ana.post("/board/cards/" + card_id + "/labels", {{"name", "privado"}}).body["label_id"];
  const std::string& ana_id = ana.account().user_id;
  std::string lesson_id = add_study_lesson(server, ana);
  review::NewReviewItem flashcard;
  flashcard.user_id = ana_id;
  flashcard.kind = review::kFlashcardFact;
  flashcard.payload = {{"front", "f"}, {"back", "b"}};
  flashcard.source_kind = review::kFromLesson;
  flashcard.source_id = lesson_id;
  std::string review_item_id = server.api().database().write([&](storage::Connection& connection) {
    return review::add_review_item(connection, flashcard, "2026-12-01", "2026-12-01T10:00:00.000Z");
  });
  std::string project_id = ana.post("/projects", {{"name", "Projeto da Ana"}}).body["id"];
  // Snapshots taken before the other account acts. At the end they are compared with the same
  // reads to show that nothing changed.
  json project_before = ana.get("/projects/" + project_id).body;
  json routine = {{"title", "Rotina da Ana"}, {"recurrence", "DAILY"}, {"duration_days", 5}};
  std::string quest_id = ana.post("/recurring/" + ana.account().user_id + "/create", routine).body["id"];
  std::string wish_id =
      ana.post("/wishes/plan", {{"title", "Desejo da Ana"}, {"description", ""}}).body["id"];
  json routines_before = ana.get("/game/recurring/" + ana.account().user_id).body;
  json board_before = ana.get("/board").body;
  json profile_before = ana.profile();

  // One cross-account call. pattern is the route as registered without the /api/v1 prefix and is
  // used only to match the router's list; path is the concrete URL built with the owner's ids;
  // body is what a legitimate caller would send.
  struct Attempt {
    http::Method method;
    std::string pattern;
    std::string path;
    json body;
  };
  const std::string cards = "/board/cards/";
  const std::vector<Attempt> attempts{
      {http::Method::patch, "/board/cards/{card_id}", cards + card_id, {{"title", "x"}}},
      {http::Method::del, "/board/cards/{card_id}", cards + card_id, nullptr},
      {http::Method::post, "/board/cards/{card_id}/move", cards + card_id + "/move", {{"list", "Done"}}},
      {http::Method::post, "/board/cards/{card_id}/labels", cards + card_id + "/labels", {{"name", "x"}}},
      {http::Method::del, "/board/cards/{card_id}/labels/{label_id}",
       cards + card_id + "/labels/" + label_id, nullptr},
      {http::Method::get, "/game/profile/{user_id}", "/game/profile/" + ana_id, nullptr},
      {http::Method::get, "/game/daily/{user_id}/{day}", "/game/daily/" + ana_id + "/2026-12-12", nullptr},
      {http::Method::get, "/game/desafio/{user_id}", "/game/desafio/" + ana_id, nullptr},
      {http::Method::post, "/game/desafio/{user_id}/reivindicar",
       "/game/desafio/" + ana_id + "/reivindicar", json::object()},
      {http::Method::get, "/game/penalties/{user_id}", "/game/penalties/" + ana_id, nullptr},
      {http::Method::get, "/game/quests/{user_id}", "/game/quests/" + ana_id, nullptr},
      {http::Method::get, "/game/recurring/{user_id}", "/game/recurring/" + ana_id, nullptr},
      {http::Method::get, "/game/exp/{user_id}", "/game/exp/" + ana_id, nullptr},
      {http::Method::put, "/game/time-zone/{user_id}", "/game/time-zone/" + ana_id,
       {{"time_zone", "UTC"}, {"utc_offset_minutes", 0}}},
      {http::Method::post, "/recurring/{user_id}/create", "/recurring/" + ana_id + "/create", routine},
      {http::Method::put, "/game/recurring/{user_id}/{quest_id}",
       "/game/recurring/" + ana_id + "/" + quest_id, {{"status", "PAUSED"}}},
      {http::Method::del, "/recurring/{user_id}/{quest_id}", "/recurring/" + ana_id + "/" + quest_id,
       nullptr},
      {http::Method::get, "/game/wishes/{user_id}", "/game/wishes/" + ana_id, nullptr},
      {http::Method::get, "/game/wishes/{user_id}/{wish_id}/quests",
       "/game/wishes/" + ana_id + "/" + wish_id + "/quests", nullptr},
      {http::Method::put, "/game/wishes/{user_id}/{wish_id}", "/game/wishes/" + ana_id + "/" + wish_id,
       {{"status", "ABANDONED"}}},
      {http::Method::del, "/game/wishes/{user_id}/{wish_id}", "/game/wishes/" + ana_id + "/" + wish_id,
       nullptr},
      {http::Method::get, "/study/tracks/{user_id}", "/study/tracks/" + ana_id, nullptr},
      {http::Method::post, "/study/tracks/{user_id}", "/study/tracks/" + ana_id,
       {{"title", "Trilha alheia"}}},
      {http::Method::get, "/study/knowledge/{user_id}", "/study/knowledge/" + ana_id, nullptr},
      {http::Method::get, "/projects/{project_id}", "/projects/" + project_id, nullptr},
      {http::Method::patch, "/projects/{project_id}", "/projects/" + project_id, {{"name", "x"}}},
      {http::Method::post, "/projects/{project_id}/tasks", "/projects/" + project_id + "/tasks",
       {{"title", "x"}, {"difficulty", 1}}},
      {http::Method::post, "/projects/{project_id}/tasks/link",
       "/projects/" + project_id + "/tasks/link", {{"card_id", card_id}}},
      {http::Method::post, "/projects/{project_id}/goals", "/projects/" + project_id + "/goals",
       {{"title", "x"}, {"target_minutes", 60}}},
      {http::Method::post, "/study/lessons/{lesson_id}/answer",
       "/study/lessons/" + lesson_id + "/answer", {{"answers", {0}}, {"study_seconds", 1}}},
      {http::Method::post, "/study/lessons/{lesson_id}/dispute",
       "/study/lessons/" + lesson_id + "/dispute", {{"index", 0}}},
      {http::Method::get, "/study/lessons/{lesson_id}/narration",
       "/study/lessons/" + lesson_id + "/narration", nullptr},
      {http::Method::post, "/study/lessons/{lesson_id}/narration",
       "/study/lessons/" + lesson_id + "/narration", json::object()},
      {http::Method::get, "/study/lessons/{lesson_id}/narration/{operation_id}/audio/{chapter}",
       "/study/lessons/" + lesson_id + "/narration/any/audio/0", nullptr},
      {http::Method::post, "/study/review/items/{item_id}", "/study/review/items/" + review_item_id,
       {{"nota", 3}}},
  };

  // Completeness check: every registered route whose pattern carries a card, project, lesson, item
  // or user parameter must appear in attempts with the same method, or the test fails and names
  // the pattern.
  for (const auto& route : server.api().router().routes()) {
    if (route.pattern.find("{card_id}") == std::string::npos &&
        route.pattern.find("{project_id}") == std::string::npos &&
        route.pattern.find("{lesson_id}") == std::string::npos &&
        route.pattern.find("{item_id}") == std::string::npos &&
        route.pattern.find("{user_id}") == std::string::npos) {
      continue;
    }
    bool listed = std::any_of(attempts.begin(), attempts.end(), [&](const Attempt& attempt) {
      // Router patterns carry the /api/v1 prefix, so the prefix is prepended before comparing.
      return "/api/v1" + attempt.pattern == route.pattern && attempt.method == route.method;
    });
    EXPECT_TRUE(listed) << "not tried across accounts: " << route.pattern;
  }

  for (const auto& attempt : attempts) {
    SCOPED_TRACE(std::string(http::method_name(attempt.method)) + " " + attempt.pattern);
    Reply reply;
    switch (attempt.method) {
      case http::Method::get: reply = bia.get(attempt.path); break;
      case http::Method::post: reply = bia.post(attempt.path, attempt.body); break;
      case http::Method::patch: reply = bia.patch(attempt.path, attempt.body); break;
      // DELETE goes out without the attempt's body; every del entry holds null anyway.
      case http::Method::del: reply = bia.del(attempt.path); break;
      case http::Method::put: reply = bia.put(attempt.path, attempt.body); break;
    }
    // Reads and writes get the same check here, 404 with a text detail; whether any write still
    // took effect is checked against the snapshots at the end.
    EXPECT_EQ(reply.status, 404);
    EXPECT_TRUE(reply.body["detail"].is_string());
  }

  // The focus timer routes carry the card in the body, not the path, so the completeness check
  // cannot find them. The three bodies are indexed in step with focus_paths.
  const json focus_calls[] = {
      {{"card_id", card_id}, {"planned_minutes", 5}},
      {{"card_id", card_id}, {"logged_minutes", 30}, {"session_id", "alheia"}},
      {{"card_id", card_id}, {"elapsed_minutes", 1}},
  };
  const char* focus_paths[] = {"/game/pomodoro/start", "/game/pomodoro/complete",
                               "/game/pomodoro/abort"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(focus_paths[i]);
    EXPECT_EQ(bia.post(focus_paths[i], focus_calls[i]).status, 404);
  }
  // Bulk archive does not answer 404 as a whole; it lists the foreign card under failed and
  // nothing under done.
  auto bulk = bia.post("/board/cards/bulk", {{"card_ids", {card_id}}, {"archive", true}});
  EXPECT_EQ(bulk.body["done"], json::array());
  EXPECT_EQ(bulk.body["failed"].size(), 1u);

  // Bia's own views show nothing of Ana's.
  json bias_columns = bia.get("/board").body["columns"];
  // The other account's own views must come back empty: board columns, labels, active focus cards,
  // recent events and the completed-card count.
  for (const auto& column : bias_columns) EXPECT_TRUE(column["cards"].empty());
  EXPECT_EQ(bia.get("/board/labels").body, json::array());
  EXPECT_EQ(bia.get("/game/pomodoro/active-cards").body, json({{"to_do", json::array()}, {"doing", json::array()}}));
  EXPECT_EQ(bia.get("/events/recent").body["events"], json::array());
  EXPECT_EQ(bia.get("/board/stats").body["cards_completed_total"], 0);

  EXPECT_EQ(bia.get("/projects").body, json::array());
  // The owner's project, board, routines and profile must match the snapshots. The wish must still
  // exist despite the PUT and DELETE tried on it, and no focus session may have started on the
  // owner's card.
  EXPECT_EQ(ana.get("/projects/" + project_id).body, project_before);
  EXPECT_EQ(ana.get("/board").body, board_before);
  EXPECT_EQ(ana.get("/game/recurring/" + ana_id).body, routines_before);
  EXPECT_EQ(ana.get("/game/wishes/" + ana_id).body.size(), 1u);
  EXPECT_EQ(ana.profile(), profile_before);
  auto keys = ana.recent_event_keys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "POMODORO.STARTED"), 0);
}

}  // namespace
}  // namespace tevra::test_support
