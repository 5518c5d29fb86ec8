// Bad requests of every kind end in a 4xx with a detail, never a 500, and
// the server keeps answering afterwards.

#include <gtest/gtest.h>

#include <string>

#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Fixture for tests that send bad requests over HTTP. Members are built in declaration order, so
// `server` is running before `client` and `account` are taken from it, and each test gets its own
// server, client and signed-up account.
class RequestErrorsTest : public ::testing::Test {
protected:
  // The next request on a new connection still works.
  void expect_server_still_answers() {
    // Builds a second client from the server instead of reusing `client`, so this check does not
    // depend on the connection an earlier refused request went through.
    auto check = server.client().Get("/api/v1/auth/config");
    ASSERT_TRUE(check);
    EXPECT_EQ(check->status, 200);
  }

  // Declaration order matters: `client` and `account` are built from `server`, so `server` must
  // stay declared first.
  TestServer server;
  httplib::Client client = server.client();
  TestAccount account = server.sign_up();
};

// One login body with the status it must earn: 400 when the bytes cannot be read as JSON, 422 when
// they parse but are not the object login needs.
struct BodyCase {
  const char* label;
  std::string body;
  int status;
};

TEST_F(RequestErrorsTest, MalformedAndMisshapenBodiesAreClientErrors) {
  // The line between 400 and 422 is parsing. An unclosed run of 100000 brackets never parses, so
  // it gets 400. The same run balanced is valid JSON of the wrong shape, so it gets 422. Nesting
  // depth alone therefore must not turn into a parse failure or bring the server down.
  const std::vector<BodyCase> cases{
      {"empty", "", 400},
      {"truncated", R"({"email": "a@b.com")", 400},
      {"not JSON", "email=a@b.com&password=x", 400},
      {"invalid UTF-8", "{\"email\": \"\xff\xfe\", \"password\": \"12345678\"}", 400},
      {"deeply nested, unclosed", std::string(100000, '['), 400},
      {"deeply nested list", std::string(100000, '[') + std::string(100000, ']'), 422},
      {"deeply nested member",
       R"({"email": )" + std::string(100000, '[') + std::string(100000, ']') +
           R"(, "password": "12345678"})",
       422},
      {"a list", "[]", 422},
      {"a text", R"("a@b.com")", 422},
      {"null", "null", 422},
      {"missing password", R"({"email": "a@b.com"})", 422},
      {"email a number", R"({"email": 5, "password": "12345678"})", 422},
      {"password null", R"({"email": "a@b.com", "password": null})", 422},
      {"extra member", R"({"email": "a@b.com", "password": "12345678", "admin": true})", 422},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // All cases share `client`, so a case that left its connection unusable would surface as a
    // failed result in a later case.
    auto result = client.Post("/api/v1/auth/login", c.body, "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    json detail = json_of(result)["detail"];
    // The two statuses carry different detail shapes. A 400 gives one text. A 422 gives a
    // non-empty list of issues, each with a location list, a message and a type.
    if (c.status == 400) {
      EXPECT_TRUE(detail.is_string());
    } else {
      ASSERT_TRUE(detail.is_array());
      ASSERT_FALSE(detail.empty());
      for (const json& item : detail) {
        EXPECT_TRUE(item["loc"].is_array());
        EXPECT_TRUE(item["msg"].is_string());
        EXPECT_TRUE(item["type"].is_string());
      }
    }
  }
  expect_server_still_answers();
}

// The body has three problems and one good member. `email` is a number, `password` is absent and
// `role` is not a known member. The expected list names them in that order. Index 1 of `loc` is
// the member name, so `name` must raise no issue.
TEST_F(RequestErrorsTest, ValidationListsEveryProblemWithItsKind) {
  auto result = client.Post("/api/v1/auth/signup",
                            R"({"email": 1, "name": "Ana", "role": "admin"})", "application/json");
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 422);
  json detail = json_of(result)["detail"];
  std::vector<std::pair<std::string, std::string>> problems;
  for (const json& item : detail)
    problems.emplace_back(item["loc"][1], item["type"]);
  EXPECT_EQ(problems, (std::vector<std::pair<std::string, std::string>>{
                          {"email", "string_type"},
                          {"password", "missing"},
                          {"role", "extra_forbidden"},
                      }));
}

TEST_F(RequestErrorsTest, BodiesOverTheLimitAreRefused) {
  // The padding alone is exactly 1 MiB, and the JSON around it adds 37 more bytes, so `oversized`
  // is 1048576 + 37 bytes long.
  const std::size_t limit = 1024 * 1024;
  std::string padding(limit, 'x');
  std::string oversized = R"({"email": "a@b.com", "password": ")" + padding + R"("})";

  // Sent with a known length, so the size can be judged before the body is read.
  auto declared = client.Post("/api/v1/auth/login", oversized, "application/json");
  ASSERT_TRUE(declared);
  EXPECT_EQ(declared->status, 413);
  EXPECT_TRUE(json_of(declared)["detail"].is_string());

  // Chunked, so the size is only known while reading.
  auto chunked = client.Post(
      "/api/v1/auth/login",
      [&](std::size_t offset, httplib::DataSink& sink) {
        // httplib calls this again with the offset advanced by what was written. It writes pieces
        // of at most 64 KiB and calls `done()` once the whole body has been sent. Returning true
        // keeps the upload going.
        if (offset < oversized.size()) {
          sink.write(oversized.data() + offset,
                     std::min<std::size_t>(64 * 1024, oversized.size() - offset));
        } else {
          sink.done();
        }
        return true;
      },
      "application/json");
  ASSERT_TRUE(chunked);
  EXPECT_EQ(chunked->status, 413);
  expect_server_still_answers();

  // Just under the limit is read and judged on its content.
  std::string fitting =
      R"({"email": "a@b.com", "password": ")" + std::string(limit - 64, 'x') + R"("})";
  auto under = client.Post("/api/v1/auth/login", fitting, "application/json");
  ASSERT_TRUE(under);
  EXPECT_EQ(under->status, 401);
}

TEST_F(RequestErrorsTest, AuthenticationIsCheckedBeforeTheBody) {
  // Two bodies go out without a token: one that does not parse, and 2 MiB of braces, twice the
  // limit. Both must get 401, which shows the token is checked before the body is parsed or
  // measured.
  for (const std::string& body : {std::string("{broken"), std::string(2 * 1024 * 1024, '{')}) {
    auto result = client.Post("/api/v1/_test/publish", body, "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 401);
  }
  // With a valid token the same broken body is judged.
  auto judged =
      client.Post("/api/v1/_test/publish", bearer(account.token), "{broken", "application/json");
  ASSERT_TRUE(judged);
  EXPECT_EQ(judged->status, 400);
  expect_server_still_answers();
}

TEST_F(RequestErrorsTest, KeepAliveConnectionSurvivesARefusedBody) {
  // An explicit keep-alive client, so the refused POST and the GET after it travel on one
  // connection. The GET passes only if that connection is still usable after the refusal.
  httplib::Client reused("127.0.0.1", server.port());
  reused.set_keep_alive(true);
  auto refused =
      reused.Post("/api/v1/_test/publish", R"({"event_type":"A","event":"B"})", "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 401);
  auto next = reused.Get("/api/v1/auth/config");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->status, 200);
  EXPECT_EQ(json_of(next)["signup_enabled"], true);
}

TEST_F(RequestErrorsTest, UnknownPathsAndWrongMethods) {
  // The paths cover an unknown route, a known route with an extra segment, the root and another
  // API version. All of them must get the same 404 detail.
  for (const char* path : {"/api/v1/nada", "/api/v1/modules/extra", "/", "/api/v2/modules"}) {
    SCOPED_TRACE(path);
    auto result = client.Get(path, bearer(account.token));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(json_of(result)["detail"], "Não encontrado.");
  }

  // A known path with a method it lacks gets 405. The `Allow` header names the method the path
  // does accept.
  auto wrong_method = client.Delete("/api/v1/modules", bearer(account.token));
  ASSERT_TRUE(wrong_method);
  EXPECT_EQ(wrong_method->status, 405);
  EXPECT_EQ(wrong_method->get_header_value("Allow"), "GET");
  EXPECT_TRUE(json_of(wrong_method)["detail"].is_string());

  auto login_by_get = client.Get("/api/v1/auth/login");
  ASSERT_TRUE(login_by_get);
  EXPECT_EQ(login_by_get->status, 405);
  EXPECT_EQ(login_by_get->get_header_value("Allow"), "POST");

  // The client has no helper for TRACE, so a raw request is built and sent.
  httplib::Request trace;
  trace.method = "TRACE";
  trace.path = "/api/v1/modules";
  auto traced = client.send(trace);
  ASSERT_TRUE(traced);
  EXPECT_EQ(traced->status, 405);
}

TEST_F(RequestErrorsTest, ErrorsRaisedByTheHttpLibraryItselfKeepTheErrorShape) {
  // The 414 comes from the HTTP library before routing, yet it must still carry a text `detail`
  // like the router's own errors.
  auto result = client.Get("/api/v1/" + std::string(9000, 'a'));  // request line over 8 KiB
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 414);
  EXPECT_TRUE(json_of(result)["detail"].is_string());
}

TEST_F(RequestErrorsTest, MultipartBodyToAJsonRouteIsRefused) {
  // The multipart form is refused with 415 by its content type, before any field is looked at.
  httplib::MultipartFormDataItems items{{"email", "a@b.com", "", ""}};
  auto result = client.Post("/api/v1/auth/login", items);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 415);
  EXPECT_TRUE(json_of(result)["detail"].is_string());
  expect_server_still_answers();
}

}  // namespace
}  // namespace tevra::test_support
