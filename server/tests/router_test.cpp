// The router on its own, with routes of its own: path parameters, per-route
// body limits, and how handler failures leave.

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include <httplib.h>

#include "http/api_error.hpp"
#include "http/json_fields.hpp"
#include "http/router.hpp"
#include "http/texts.hpp"

namespace tevra::http {
namespace {

using nlohmann::json;

// The only token `fake_authenticate` accepts.
constexpr std::string_view kGoodToken = "bom";

// Stands in for the real token check. Only `kGoodToken` gives a session, always for user "user-1";
// every other token gives none.
std::optional<http::Session> fake_authenticate(std::string_view token) {
  if (token != kGoodToken) return std::nullopt;
  return http::Session{"user-1", {}, http::TokenKind::user, 0};
}

class RouterTest : public ::testing::Test {
protected:
  // The fixture registers four routes of its own, binds to a free loopback port and serves on a
  // background thread. The routes are two open ones, an echo route limited to 64 bytes of JSON,
  // and one route for each kind of handler failure.
  RouterTest() : router(fake_authenticate, CorsPolicy({})) {
    router.add(Method::get, "/items/{item_id}/notes/{note_id}", {.access = Access::open},
               [](RequestContext& context) {
                 context.reply(200, {{"item_id", context.path_param("item_id")},
                                     {"note_id", context.path_param("note_id")}});
               });
    router.add(
        Method::post, "/echo", {.body = Body::json, .body_limit = 64}, [](RequestContext& context) {
          context.reply(200, {{"user", context.session().user_id}, {"body", context.body()}});
        });
    router.add(Method::get, "/fails", {.access = Access::open},
               [](RequestContext&) { throw std::runtime_error("disk on fire"); });
    router.add(Method::get, "/refuses", {.access = Access::open}, [](RequestContext&) {
      // An `ApiError` carries its own status and JSON, which must reach the client unchanged.
      throw ApiError(403, json{{"message", "Sem permissão."}});
    });
    router.install(server);
    port = server.bind_to_any_port("127.0.0.1");
    runner = std::thread([this] { server.listen_after_bind(); });
    // Spins until the thread is serving, so no test connects before the server can accept.
    while (!server.is_running())
      std::this_thread::yield();
  }

  ~RouterTest() override {
    // `listen_after_bind` blocks until `stop`, so the server must be stopped before the thread is
    // joined, or the join would wait forever.
    server.stop();
    runner.join();
  }

  Router router;
  httplib::Server server;
  int port = 0;
  std::thread runner;

  httplib::Client connect() { return httplib::Client("127.0.0.1", port); }
};

TEST_F(RouterTest, PathParametersArePercentDecodedAndNeverEmpty) {
  auto client = connect();
  // The route was registered without the `/api/v1` prefix, which `install` adds. Its parameters
  // arrive percent-decoded: `%C3%A9` becomes "é" and `%20` becomes a space.
  auto result = client.Get("/api/v1/items/caf%C3%A9%20com%20leite/notes/7");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(json::parse(result->body), json({{"item_id", "café com leite"}, {"note_id", "7"}}));

  // An empty segment, a trailing slash, a missing segment and a wrong literal segment must each
  // fail to match, rather than bind an empty or partial parameter.
  for (const char* path : {"/api/v1/items//notes/7", "/api/v1/items/1/notes/7/",
                           "/api/v1/items/1/notes", "/api/v1/items/1/notas/7"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(client.Get(path)->status, 404);
  }
}

TEST_F(RouterTest, HeadIsAnsweredLikeGetWithoutABody) {
  auto client = connect();
  // HEAD reuses the GET route's status but sends no body.
  auto result = client.Head("/api/v1/items/1/notes/2");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_TRUE(result->body.empty());
}

TEST_F(RouterTest, EachRouteHasItsOwnBodyLimit) {
  auto client = connect();
  httplib::Headers headers{{"Authorization", "Bearer " + std::string(kGoodToken)}};
  // `{"t":""}` is 8 bytes, so 56 letters make exactly 64 bytes. Being accepted shows the limit
  // counts as allowed.
  std::string fits = json{{"t", std::string(64 - 8, 'x')}}.dump();  // exactly 64 bytes
  ASSERT_EQ(fits.size(), 64u);
  auto accepted = client.Post("/api/v1/echo", headers, fits, "application/json");
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->status, 200);
  EXPECT_EQ(json::parse(accepted->body)["user"], "user-1");

  // 57 letters make 65 bytes, one over the route's limit, so the request gets 413.
  std::string over = json{{"t", std::string(64 - 7, 'x')}}.dump();
  auto refused = client.Post("/api/v1/echo", headers, over, "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 413);
}

TEST_F(RouterTest, HandlerFailuresLeaveInTheErrorShapeWithoutInternals) {
  auto client = connect();
  auto crashed = client.Get("/api/v1/fails");
  ASSERT_TRUE(crashed);
  EXPECT_EQ(crashed->status, 500);
  // The detail is a fixed text that leaves out the exception's message.
  json detail = json::parse(crashed->body)["detail"];
  ASSERT_TRUE(detail.is_string());
  EXPECT_EQ(detail.get<std::string>().find("disk"), std::string::npos);

  auto refused = client.Get("/api/v1/refuses");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);
  // The `ApiError`'s JSON becomes the value of `detail` as it stands, with no reshaping.
  EXPECT_EQ(json::parse(refused->body), json({{"detail", {{"message", "Sem permissão."}}}}));
}

TEST(JsonShapeTest, EachKindAcceptsOnlyItsOwnValues) {
  struct Case {
    JsonKind kind;
    json good;
    json bad;
  };
  // Each bad value sits close to the good one: a number for text, the text "true" for a boolean,
  // 3.5 for an integer, and a list and an object swapped.
  const std::vector<Case> cases{
      {JsonKind::text, "a", 1},
      {JsonKind::boolean, true, "true"},
      {JsonKind::integer, 3, 3.5},
      {JsonKind::object, json::object(), json::array()},
      {JsonKind::list, json::array(), json::object()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.good.dump());
    const std::array fields{Field{"v", c.kind}};
    EXPECT_TRUE(shape_issues(json{{"v", c.good}}, fields).empty());
    auto issues = shape_issues(json{{"v", c.bad}}, fields);
    ASSERT_EQ(issues.size(), 1u);
    // An issue's location is the list "body" followed by the member name.
    EXPECT_EQ(issues[0].loc, (std::vector<json>{"body", "v"}));
  }
}

TEST(JsonShapeTest, TextHoldingNulIsRefusedAtAnyDepthWithItsField) {
  // `tags` and `meta` are optional (third argument false); only `title` must be present.
  const std::array fields{Field{"title", JsonKind::text}, Field{"tags", JsonKind::list, false},
                          Field{"meta", JsonKind::object, false}};
  const std::string nul("a\0b", 3);
  struct Case {
    json body;
    std::string field;
  };
  // A NUL is placed at the top level, inside a list, deep in nested objects and lists, and inside
  // a key. Each time the issue names only the top-level member that holds it.
  const std::vector<Case> cases{
      {json{{"title", nul}}, "title"},
      {json{{"title", std::string(1, '\0')}}, "title"},
      {json{{"title", "ok"}, {"tags", json::array({"x", nul})}}, "tags"},
      {json{{"title", "ok"}, {"meta", json{{"deep", json::array({json{{"k", nul}}})}}}}, "meta"},
      {json{{"title", "ok"}, {"meta", json{{nul, 1}}}}, "meta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    auto issues = shape_issues(c.body, fields);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].loc, (std::vector<json>{"body", c.field}));
    EXPECT_EQ(issues[0].type, "string_nul");
    EXPECT_EQ(issues[0].msg, std::string(texts::kFieldHoldsNul) + c.field + ".");
  }
  // Other control characters and escaped text are ordinary text.
  EXPECT_TRUE(shape_issues(json{{"title", "tab\there \u202e \\0"}}, fields).empty());
}

TEST(JsonShapeTest, OptionalMembersMayBeLeftOutButNotMistyped) {
  const std::array fields{Field{"name", JsonKind::text}, Field{"note", JsonKind::text, false}};
  // Leaving the optional member out passes, but an explicit null counts as the wrong kind and
  // raises one issue.
  EXPECT_TRUE(shape_issues(json{{"name", "a"}}, fields).empty());
  EXPECT_EQ(shape_issues(json{{"name", "a"}, {"note", nullptr}}, fields).size(), 1u);
}

}  // namespace
}  // namespace tevra::http
