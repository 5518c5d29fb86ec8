// Cross-origin access: the app's origin and the added ones get CORS headers
// on every answer (errors and the event stream included); others get none.

#include <gtest/gtest.h>

#include <string>

#include "app/deployment.hpp"
#include "support/sse_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

// Each test gets a fresh TestServer and a client built from it; server is declared before client
// so it is constructed first, since members initialise in declaration order and client calls
// server.client().
class CorsTest : public ::testing::Test {
protected:
  // Sends an OPTIONS preflight from the given origin asking to POST with Authorization and
  // Content-Type headers, as a browser would before a credentialed JSON request; the tests then
  // check which origins get an allowance back.
  httplib::Result preflight(const std::string& origin, const std::string& path) {
    return client.Options(path, {{"Origin", origin},
                                 {"Access-Control-Request-Method", "POST"},
                                 {"Access-Control-Request-Headers", "authorization,content-type"}});
  }

  TestServer server;
  httplib::Client client = server.client();
};

TEST_F(CorsTest, PreflightFromAnAllowedOriginListsWhatMayBeSent) {
  // SCOPED_TRACE labels any failure with the origin being tried, since both origins run through
  // the same assertions.
  for (const std::string& origin : {std::string(app::kAppOrigin), std::string(kTestOrigin)}) {
    SCOPED_TRACE(origin);
    auto result = preflight(origin, "/api/v1/auth/login");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 204);
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), origin);
    // Vary: Origin is needed because Allow-Origin echoes the request's origin, so a cache must not
    // reuse one origin's answer for another.
    EXPECT_EQ(result->get_header_value("Vary"), "Origin");
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Methods"),
              "GET, POST, PUT, PATCH, DELETE");
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Headers"),
              "Authorization, Content-Type, Idempotency-Key");
    // Only the presence of Max-Age is checked, not its value.
    EXPECT_FALSE(result->get_header_value("Access-Control-Max-Age").empty());
  }
}

TEST_F(CorsTest, PreflightFromAnotherOriginGetsNoCorsHeaders) {
  // Near misses: another host and port, a custom-scheme origin whose host only begins with
  // localhost, and the literal "null" origin that browsers send from opaque origins.
  for (const std::string& origin :
       {std::string("https://malicioso.example"), std::string("http://127.0.0.1:5174"),
        std::string("tevra://localhost.evil"), std::string("null")}) {
    SCOPED_TRACE(origin);
    auto result = preflight(origin, "/api/v1/auth/login");
    ASSERT_TRUE(result);
    // Only the absence of the headers is asserted; the status of the refused preflight is left
    // open.
    EXPECT_FALSE(result->has_header("Access-Control-Allow-Origin"));
    EXPECT_FALSE(result->has_header("Access-Control-Allow-Methods"));
    EXPECT_FALSE(result->has_header("Access-Control-Allow-Headers"));
  }
}

TEST_F(CorsTest, AnswersAndErrorsCarryTheOriginSoThePageCanReadThem) {
  httplib::Headers from_app{{"Origin", std::string(kTestOrigin)}};
  for (const char* path : {"/api/v1/auth/config", "/api/v1/modules", "/api/v1/nada"}) {
    SCOPED_TRACE(path);
    auto result = client.Get(path, from_app);  // 200, 401 and 404
    ASSERT_TRUE(result);
    // Without this header the browser hides the answer from the page, so error bodies such as the
    // 401 and 404 need it too.
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), kTestOrigin);
  }
  // A foreign origin is still served (200); it just gets no Allow-Origin, so a browser would not
  // let that page read the body.
  auto foreign = client.Get("/api/v1/auth/config", {{"Origin", "https://malicioso.example"}});
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 200);
  EXPECT_FALSE(foreign->has_header("Access-Control-Allow-Origin"));
}

TEST_F(CorsTest, EventStreamCarriesTheOriginToo) {
  TestAccount account = server.sign_up();
  httplib::Client stream_client("127.0.0.1", server.port());
  std::string allow_origin;
  stream_client.Get(
      server.stream_path(account.token), {{"Origin", std::string(app::kAppOrigin)}},
      [&](const httplib::Response& response) {
        allow_origin = response.get_header_value("Access-Control-Allow-Origin");
        return false;  // headers are enough
      },
      [](const char*, std::size_t) { return false; });
  EXPECT_EQ(allow_origin, app::kAppOrigin);
}

}  // namespace
}  // namespace tevra::test_support
