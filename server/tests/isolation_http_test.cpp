// Per-account isolation: every route that needs a bearer token refuses every
// kind of bad credential before doing anything, and one account never sees
// or changes another's data.

#include <gtest/gtest.h>

#include <sodium.h>

#include <array>
#include <string>

#include "admin/capabilities.hpp"
#include "auth/tokens.hpp"
#include "support/sse_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// A stand-in value for each {parameter} of a route's pattern.
std::string concrete_path(const std::string& pattern) {
  std::string path;
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      path += "parametro-qualquer";
      i = pattern.find('}', i) + 1;
    } else {
      path += pattern[i++];
    }
  }
  return path;
}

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
  return client.Get(path, headers);
}

std::string unknown_but_well_formed_token() {
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  char text[64];
  sodium_bin2base64(text, sizeof text, bytes.data(), bytes.size(),
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return text;
}

TEST(IsolationTest, EveryBearerRouteRefusesEveryBadCredential) {
  TestServer server;
  auto client = server.client();
  TestAccount revoked = server.sign_up();
  TestAccount expired = server.sign_up();
  server.api().sessions().revoke(*auth::digest_token(revoked.token));
  server.api().database().write([&](storage::Connection& c) {
    c.prepare("UPDATE auth_tokens SET expires_at = ? WHERE user_id = ?")
        .bind_all(1, expired.user_id)
        .run();
  });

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

  int bearer_routes = 0;
  for (const auto& route : server.api().router().routes()) {
    if (route.access != http::Access::bearer) continue;
    ++bearer_routes;
    std::string path = concrete_path(route.pattern);
    for (const auto& [label, headers] : credentials) {
      SCOPED_TRACE(std::string(http::method_name(route.method)) + " " + path + ", " + label);
      auto result = send(client, route.method, path, headers);
      ASSERT_TRUE(result);
      EXPECT_EQ(result->status, 401);
      EXPECT_TRUE(json_of(result)["detail"].is_string());
    }
  }
  EXPECT_GE(bearer_routes, 4);  // modules, admin access, support end, test publish
}

TEST(IsolationTest, OneAccountsSettingsAndGrantsStayItsOwn) {
  TestServer server;
  auto client = server.client();
  TestAccount staff = server.sign_up("Equipe");
  TestAccount customer = server.sign_up("Cliente");
  server.api().database().write([&](storage::Connection& c) {
    admin::grant_all_capabilities(c, staff.user_id);
    c.prepare("INSERT INTO account_modules (user_id, module, enabled) VALUES (?, 'study', 0)")
        .bind_all(staff.user_id)
        .run();
  });

  EXPECT_EQ(json_of(client.Get("/api/v1/modules", bearer(staff.token)))["modules"],
            json({{"study", false}, {"projects", true}}));
  EXPECT_EQ(json_of(client.Get("/api/v1/modules", bearer(customer.token)))["modules"],
            json({{"study", true}, {"projects", true}}));
  EXPECT_EQ(json_of(client.Get("/api/v1/admin/access", bearer(staff.token)))["capabilities"].size(),
            admin::kCapabilities.size());
  EXPECT_EQ(json_of(client.Get("/api/v1/admin/access", bearer(customer.token)))["capabilities"],
            json::array());
}

TEST(IsolationTest, PublishingReachesOnlyTheCallersOwnStreams) {
  TestServer server;
  TestAccount ana = server.sign_up("Ana");
  TestAccount bia = server.sign_up("Bia");
  SseClient bias_stream(server.port(), "/api/v1/events/stream?token=" + bia.token);
  ASSERT_EQ(bias_stream.next()->name, "stream-status");

  auto client = server.client();
  auto published = client.Post("/api/v1/_test/publish", bearer(ana.token),
                               R"({"event_type":"CARD","event":"MOVED"})", "application/json");
  ASSERT_EQ(published->status, 204);
  client.Post("/api/v1/_test/publish", bearer(bia.token),
              R"({"event_type":"EXP","event":"APPLIED"})", "application/json");

  // Bia's first message is her own event: Ana's never came before it.
  auto first = bias_stream.next();
  ASSERT_TRUE(first);
  EXPECT_EQ(json::parse(first->data)["event_type"], "EXP");
}

}  // namespace
}  // namespace tevra::test_support
