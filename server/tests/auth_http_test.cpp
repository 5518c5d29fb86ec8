// Sign-up, login, the public configuration, support end and the token rules,
// over real HTTP.

#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <vector>

#include "admin/capabilities.hpp"
#include "auth/tokens.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Serializes the body and sends it with the JSON content type; the optional headers carry a bearer
// token when a route needs one.
httplib::Result post_json(httplib::Client& client, const std::string& path, const json& body,
                          const httplib::Headers& headers = {}) {
  return client.Post(path, headers, body.dump(), "application/json");
}

class AuthHttpTest : public ::testing::Test {
protected:
  TestServer server;
  // One client serves the test's sequential requests; the racing test builds a separate client
  // inside each thread.
  httplib::Client client = server.client();
};

TEST_F(AuthHttpTest, SignupNormalizesAndAnswersASessionThatWorks) {
  // The email is trimmed and lower-cased and the name is trimmed before storage; the reply echoes
  // the stored forms.
  auto result = post_json(client, "/api/v1/auth/signup",
                          {{"email", "  Maria.Silva@Exemplo.COM "},
                           {"password", "segredo-longo"},
                           {"name", "  Maria  "}});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 201);
  json body = json_of(result);
  EXPECT_EQ(body["email"], "maria.silva@exemplo.com");
  EXPECT_EQ(body["name"], "Maria");
  EXPECT_FALSE(body["user_id"].get<std::string>().empty());
  EXPECT_EQ(body["token"].get<std::string>().size(), 43u);  // 32 bytes, base64url, no padding

  // The new token must authorize a protected route immediately, with no separate login step.
  auto modules = client.Get("/api/v1/modules", bearer(body["token"].get<std::string>()));
  ASSERT_TRUE(modules);
  EXPECT_EQ(modules->status, 200);
}

TEST_F(AuthHttpTest, LoginFindsTheAccountWhateverTheCaseAndGivesAFreshToken) {
  TestAccount account = server.sign_up("Bruno");
  // Spaces on both sides plus upper case, so login must trim and fold case the same way signup
  // did.
  std::string shouted = " " + account.email + " ";
  for (char& c : shouted)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  auto result =
      post_json(client, "/api/v1/auth/login", {{"email", shouted}, {"password", "senha-boa-123"}});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200);
  json body = json_of(result);
  EXPECT_EQ(body["user_id"], account.user_id);
  EXPECT_EQ(body["email"], account.email);
  EXPECT_EQ(body["name"], "Bruno");
  // Login issues a new token rather than handing back the one from signup.
  EXPECT_NE(body["token"], account.token);

  // Both sessions stay valid: logging in on one device does not end another.
  for (const std::string& token : {account.token, body["token"].get<std::string>()}) {
    EXPECT_EQ(client.Get("/api/v1/modules", bearer(token))->status, 200);
  }
}

TEST_F(AuthHttpTest, WrongPasswordAndUnknownEmailGetTheSameAnswer) {
  TestAccount account = server.sign_up();
  auto wrong_password = post_json(client, "/api/v1/auth/login",
                                  {{"email", account.email}, {"password", "senha-errada-1"}});
  auto unknown_email = post_json(client, "/api/v1/auth/login",
                                 {{"email", "ninguem@exemplo.com"}, {"password", "senha-boa-123"}});
  ASSERT_TRUE(wrong_password);
  ASSERT_TRUE(unknown_email);
  EXPECT_EQ(wrong_password->status, 401);
  EXPECT_EQ(unknown_email->status, 401);
  // Identical status and body, so the reply does not reveal whether the email has an account.
  EXPECT_EQ(wrong_password->body, unknown_email->body);
  EXPECT_TRUE(json_of(wrong_password)["detail"].is_string());
}

TEST_F(AuthHttpTest, SecondSignupWithTheSameEmailIsAConflict) {
  TestAccount account = server.sign_up();
  std::string email = account.email;
  // Only the first letter is upper-cased; the conflict must still be found after case folding.
  email[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(email[0])));
  auto result = post_json(client, "/api/v1/auth/signup",
                          {{"email", email}, {"password", "outra-senha-1"}, {"name", "Outra"}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 409);
  EXPECT_TRUE(json_of(result)["detail"].is_string());
}

TEST_F(AuthHttpTest, RacingSignupsForOneEmailCreateExactlyOneAccount) {
  // Eight concurrent signups for one email; exactly one may win.
  constexpr int kRacers = 8;
  std::vector<int> statuses(kRacers);
  std::vector<std::thread> racers;
  for (int i = 0; i < kRacers; ++i) {
    // i is captured by value because the loop variable keeps changing; each thread writes only its
    // own slot of statuses, so no lock is needed.
    racers.emplace_back([&, i] {
      auto own_client = server.client();
      auto result = post_json(own_client, "/api/v1/auth/signup",
                              {{"email", "corrida@exemplo.com"},
                               {"password", "senha-" + std::to_string(i) + "-longa"},
                               {"name", "Corredor " + std::to_string(i)}});
      // 0 marks a request that got no HTTP reply at all, and it then counts as neither 201 nor
      // 409.
      statuses[i] = result ? result->status : 0;
    });
  }
  for (auto& racer : racers)
    racer.join();
  // Together these two counts require every racer to end in 201 or 409, with no 500 or lost reply.
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 201), 1);
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 409), kRacers - 1);
  // Counts rows straight from the database to confirm that the 409 replies do not hide a second
  // stored row.
  auto accounts = server.api().database().read([](storage::Connection& c) {
    auto query = c.prepare("SELECT COUNT(*) FROM users WHERE email = ?");
    query.bind_all("corrida@exemplo.com");
    query.step();
    return query.column_int(0);
  });
  EXPECT_EQ(accounts, 1);
}

// One signup attempt: a trace label, the request body, and the fields expected in the error list,
// in order.
struct SignupCase {
  const char* label;
  json body;
  std::vector<std::string> fields_in_error;
};

TEST_F(AuthHttpTest, SignupValuesAreValidatedTogether) {
  // Each case but the last breaks exactly one field; the last breaks all three at once to show
  // that every error is reported together.
  const std::vector<SignupCase> cases{
      {"no at sign",
       {{"email", "maria.exemplo.com"}, {"password", "12345678"}, {"name", "M"}},
       {"email"}},
      {"no domain dot",
       {{"email", "maria@exemplo"}, {"password", "12345678"}, {"name", "M"}},
       {"email"}},
      {"space inside",
       {{"email", "ma ria@exemplo.com"}, {"password", "12345678"}, {"name", "M"}},
       {"email"}},
      {"seven characters",
       {{"email", "a@b.com"}, {"password", "1234567"}, {"name", "M"}},
       {"password"}},
      // Seven characters in fourteen bytes: length counts characters.
      {"seven accented",
       {{"email", "a@b.com"}, {"password", "ççççççç"}, {"name", "M"}},
       {"password"}},
      {"blank name", {{"email", "a@b.com"}, {"password", "12345678"}, {"name", "   "}}, {"name"}},
      {"too long name",
       {{"email", "a@b.com"}, {"password", "12345678"}, {"name", std::string(121, 'n')}},
       {"name"}},
      {"everything wrong",
       {{"email", "@"}, {"password", ""}, {"name", ""}},
       {"email", "password", "name"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto result = post_json(client, "/api/v1/auth/signup", c.body);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 422);
    json detail = json_of(result)["detail"];
    ASSERT_TRUE(detail.is_array());
    std::vector<std::string> fields;
    for (const json& item : detail) {
      EXPECT_TRUE(item["msg"].is_string() && !item["msg"].get<std::string>().empty());
      EXPECT_TRUE(item["type"].is_string());
      // Each location is a two-element path, "body" followed by the field name.
      ASSERT_EQ(item["loc"].size(), 2u);
      EXPECT_EQ(item["loc"][0], "body");
      fields.push_back(item["loc"][1]);
    }
    // The comparison is order-sensitive, so errors must come in email, password, name order.
    EXPECT_EQ(fields, c.fields_in_error);
  }
}

// Eight two-byte characters make sixteen bytes; this is the smallest password length counted in
// characters that passes.
TEST_F(AuthHttpTest, EightCharactersAreEnough) {
  auto result =
      post_json(client, "/api/v1/auth/signup",
                {{"email", "oito@exemplo.com"}, {"password", "çççççççç"}, {"name", "Oito"}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 201);
}

TEST_F(AuthHttpTest, ConfigTellsSignupIsOpen) {
  auto result = client.Get("/api/v1/auth/config");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(json_of(result), json({{"signup_enabled", true}}));
}

TEST(AuthSignupClosedTest, ConfigSaysSoAndSignupIsForbiddenWhateverTheBody) {
  // A server built with signup closed, using a designated initializer on its options.
  TestServer server({.signup_enabled = false});
  auto client = server.client();
  EXPECT_EQ(json_of(client.Get("/api/v1/auth/config")), json({{"signup_enabled", false}}));
  // The malformed body also gets 403, so the closed check runs before the body is parsed or
  // validated.
  for (const std::string& body :
       {json({{"email", "a@b.com"}, {"password", "12345678"}, {"name", "A"}}).dump(),
        std::string("{not json")}) {
    auto result = client.Post("/api/v1/auth/signup", body, "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 403);
    EXPECT_TRUE(json_of(result)["detail"].is_string());
  }
}

TEST_F(AuthHttpTest, StoresOnlyAnArgon2idHashAndTheTokensDigest) {
  auto result = post_json(
      client, "/api/v1/auth/signup",
      {{"email", "hash@exemplo.com"}, {"password", "minha-senha-secreta"}, {"name", "Hash"}});
  ASSERT_EQ(result->status, 201);
  std::string token = json_of(result)["token"];
  std::string user_id = json_of(result)["user_id"];

  // Reads the stored password hash and the session row for the new user directly from the tables,
  // outside the HTTP path.
  auto [password_hash, token_hash] = server.api().database().read([&](storage::Connection& c) {
    auto user = c.prepare("SELECT password_hash FROM users WHERE id = ?");
    user.bind_all(user_id);
    user.step();
    auto stored_token = c.prepare("SELECT token_hash FROM auth_tokens WHERE user_id = ?");
    stored_token.bind_all(user_id);
    stored_token.step();
    return std::make_pair(user.column_text(0), stored_token.column_blob(0));
  });
  // The stored value is an Argon2id encoded hash string and does not contain the password text.
  EXPECT_TRUE(password_hash.starts_with("$argon2id$")) << password_hash;
  EXPECT_EQ(password_hash.find("minha-senha-secreta"), std::string::npos);
  // The stored token value equals the digest of the issued token text, so the issued text itself
  // is not what the table holds.
  auto digest = auth::digest_token(token);
  ASSERT_TRUE(digest);
  EXPECT_EQ(token_hash, storage::Blob(digest->begin(), digest->end()));
}

TEST_F(AuthHttpTest, ExpiredAndRevokedTokensAreRefused) {
  TestAccount expiring = server.sign_up();
  TestAccount revoked = server.sign_up();
  server.api().database().write([&](storage::Connection& c) {
    // An expiry of 0 lies in the past for any clock, which ends that one session.
    c.prepare("UPDATE auth_tokens SET expires_at = ? WHERE user_id = ?")
        .bind_all(0, expiring.user_id)
        .run();
  });
  // Revocation is keyed by the token's digest, the same value the table stores.
  server.api().sessions().revoke(*auth::digest_token(revoked.token));

  for (const auto& token : {expiring.token, revoked.token}) {
    auto result = client.Get("/api/v1/modules", bearer(token));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 401);
    EXPECT_TRUE(json_of(result)["detail"].is_string());
  }
}

TEST_F(AuthHttpTest, SupportEndRevokesOnlySupportTokens) {
  TestAccount account = server.sign_up();
  // A support-kind token is issued inside a write transaction; text is the bearer string the
  // client will send.
  auto support_token = server.api().database().write([&](storage::Connection& c) {
    return server.api().sessions().issue(c, account.user_id, http::TokenKind::support).text;
  });

  // Ending support with an ordinary token still answers 204, but that token keeps working.
  auto end_normal = client.Post("/api/v1/auth/support/end", bearer(account.token));
  ASSERT_TRUE(end_normal);
  EXPECT_EQ(end_normal->status, 204);
  EXPECT_EQ(client.Get("/api/v1/modules", bearer(account.token))->status, 200);

  EXPECT_EQ(client.Get("/api/v1/modules", bearer(support_token))->status, 200);
  auto end_support = client.Post("/api/v1/auth/support/end", bearer(support_token));
  ASSERT_TRUE(end_support);
  EXPECT_EQ(end_support->status, 204);
  // After its own end call, the support token is refused while the account's ordinary token stays
  // valid.
  EXPECT_EQ(client.Get("/api/v1/modules", bearer(support_token))->status, 401);
  EXPECT_EQ(client.Get("/api/v1/modules", bearer(account.token))->status, 200);
}

TEST_F(AuthHttpTest, NewAccountHasBothModulesAndNoAdminAccess) {
  TestAccount account = server.sign_up();
  // A fresh account sees both modules enabled and an empty capability list.
  EXPECT_EQ(json_of(client.Get("/api/v1/modules", bearer(account.token))),
            json({{"modules", {{"study", true}, {"projects", true}}}}));
  EXPECT_EQ(json_of(client.Get("/api/v1/admin/access", bearer(account.token))),
            json({{"capabilities", json::array()}}));
}

TEST_F(AuthHttpTest, StaffSeesEveryCapabilityInTheConsolesOrder) {
  TestAccount staff = server.sign_up();
  server.api().database().write(
      [&](storage::Connection& c) { admin::grant_all_capabilities(c, staff.user_id); });
  json expected = json::array();
  // The expected list follows the order of kCapabilities, and the endpoint must return it in that
  // same order.
  for (auto capability : admin::kCapabilities)
    expected.push_back(capability);
  EXPECT_EQ(json_of(client.Get("/api/v1/admin/access", bearer(staff.token))),
            json({{"capabilities", expected}}));
}

}  // namespace
}  // namespace tevra::test_support
