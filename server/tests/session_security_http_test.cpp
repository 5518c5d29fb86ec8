// Sign-in and sessions against a hostile caller: the exact form of a bearer
// token, sign-out that revokes on the server, throttled password guessing on
// a moved clock, and requests that only the app's own pages may send.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/raw_http.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Drives a real test server over HTTP to check how sign-in and sessions behave under malformed,
// repeated and cross-origin requests. raw_status sends hand-built bytes over a fresh
// RawConnection, so odd headers such as an embedded NUL or a foreign Host reach the server
// unaltered. status_of then reads back only the status code, returning 0 when the reply does not
// begin with an HTTP/1.1 status line, such as on a timeout. Ordinary JSON calls go through the
// fixture's httplib client and its login helper. Throttling tests move the server's own clock
// instead of sleeping, and each test gets a fresh server with one signed-up account.
int status_of(const std::string& received) {
  return received.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(received.substr(9, 3)) : 0;
}

// Members are initialised in declaration order, so the server is already running when the client
// is made from it and when ana signs up on it.
class SessionSecurityTest : public ::testing::Test {
protected:
  // Each call opens its own connection and waits up to 700 ms for the reply, so every case starts
  // on a new socket.
  int raw_status(const std::string& request) {
    RawConnection connection(server.port());
    connection.send(request);
    return status_of(connection.receive(std::chrono::milliseconds(700)));
  }

  // The result is returned unchecked so callers can assert on 401 or 429 as well as 200.
  httplib::Result login(const std::string& email, const std::string& password) {
    return client.Post("/api/v1/auth/login", json{{"email", email}, {"password", password}}.dump(),
                       "application/json");
  }

  TestServer server;
  httplib::Client client = server.client();
  TestAccount ana = server.sign_up();
};

TEST_F(SessionSecurityTest, TheTokenMustBeSentExactly) {
  using namespace std::string_literals;
  // The "\0"s literals build std::strings with the NUL inside them; a plain "\0" in a C string
  // would end the text there and leave the token unchanged.
  const std::vector<std::pair<const char*, std::string>> cases{
      {"as issued", "Bearer " + ana.token},
      {"scheme in lower case", "bearer " + ana.token},
      {"followed by a NUL", "Bearer " + ana.token + "\0"s},
      {"followed by a NUL and more", "Bearer " + ana.token + "\0junk"s},
      {"followed by a space and more", "Bearer " + ana.token + " x"},
      {"two spaces before it", "Bearer  " + ana.token},
  };
  for (const auto& [label, header] : cases) {
    SCOPED_TRACE(label);
    // Only the exact token after a single space is accepted, and a lower-case scheme word is
    // accepted too.
    int expected = std::string(label).starts_with("as issued") ||
                           std::string(label).starts_with("scheme")
                       ? 200
                       : 401;
    EXPECT_EQ(raw_status(request_head("GET", "/api/v1/modules", server.port(),
                                      "Authorization: " + header + "\r\n")),
              expected);
  }
}

TEST_F(SessionSecurityTest, LogoutRevokesTheTokenOnTheServer) {
  auto before = client.Get("/api/v1/modules", bearer(ana.token));
  ASSERT_TRUE(before);
  EXPECT_EQ(before->status, 200);
  // Logout answers 204 and must revoke this token on the server, so both guarded paths answer 401
  // afterwards.
  auto logout = client.Post("/api/v1/auth/logout", bearer(ana.token), "", "application/json");
  ASSERT_TRUE(logout);
  EXPECT_EQ(logout->status, 204);
  for (const char* path : {"/api/v1/modules", "/api/v1/board"}) {
    auto after = client.Get(path, bearer(ana.token));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 401) << path;
  }
  // Another session of the same account stays signed in.
  auto other = login(ana.email, "senha-boa-123");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 200);
}

TEST_F(SessionSecurityTest, ExpiredTokenRowsGoAsNewTokensAreIssued) {
  // Every token of ana is marked as long expired before she signs in again. A single row left for
  // the account shows that the expired rows were removed when the new token was issued.
  server.api().database().write([&](storage::Connection& connection) {
    connection.prepare("UPDATE auth_tokens SET expires_at = 1 WHERE user_id = ?")
        .bind_all(ana.user_id)
        .run();
  });
  ASSERT_EQ(login(ana.email, "senha-boa-123")->status, 200);
  auto rows = server.api().database().read([&](storage::Connection& connection) {
    auto query = connection.prepare("SELECT COUNT(*) FROM auth_tokens WHERE user_id = ?");
    query.bind_all(ana.user_id);
    query.step();
    return query.column_int(0);
  });
  EXPECT_EQ(rows, 1);
}

TEST_F(SessionSecurityTest, FailedLoginsWaitLongerThenLockUntilTheLockExpires) {
  auto& clock = server.api().clock();
  // The first five wrong passwords are plain 401s, with no delay.
  for (int failure = 1; failure <= 5; ++failure) {
    EXPECT_EQ(login(ana.email, "errada-123")->status, 401) << failure;
  }
  // The sixth failure makes the next try wait 1 s, the seventh 2 s.
  EXPECT_EQ(login(ana.email, "errada-123")->status, 401);
  // While the wait lasts, even the right password is refused with 429 and a Retry-After of 1.
  auto waiting = login(ana.email, "senha-boa-123");
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->status, 429);
  EXPECT_EQ(waiting->get_header_value("Retry-After"), "1");
  EXPECT_EQ(json_of(waiting)["detail"], "Muitas tentativas de entrada. Aguarde 1 s e tente novamente.");
  // Once that second has passed, the next guess is answered again, and the try after it is told to
  // wait 2.
  clock.move_by(1);
  EXPECT_EQ(login(ana.email, "errada-123")->status, 401);
  EXPECT_EQ(login(ana.email, "errada-123")->get_header_value("Retry-After"), "2");

  // Waiting 600 s before each of the eighth to tenth failures clears any delay, yet the lock still
  // follows, so time between guesses does not reset the count.
  for (int failure = 8; failure <= 10; ++failure) {
    clock.move_by(600);
    EXPECT_EQ(login(ana.email, "errada-123")->status, 401) << failure;
  }
  auto locked = login(ana.email, "senha-boa-123");
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->status, 429);
  EXPECT_EQ(json_of(locked)["detail"],
            "Entrada bloqueada por excesso de tentativas. Tente novamente em 15 min.");
  // Another account is not held up by Ana's lock.
  TestAccount bia = server.sign_up();
  EXPECT_EQ(login(bia.email, "senha-boa-123")->status, 200);

  // After 15 minutes the lock is gone: the correct password succeeds, and a wrong one right after
  // it is a plain 401, not a renewed wait.
  clock.move_by(15 * 60);
  EXPECT_EQ(login(ana.email, "senha-boa-123")->status, 200);
  EXPECT_EQ(login(ana.email, "errada-123")->status, 401);
}

TEST_F(SessionSecurityTest, OneClientGuessingAcrossManyAccountsIsLocked) {
  // Every guess names another account; the client waits out each delay.
  int failures = 0;
  std::string detail;
  // The loop stops at the first lock message or after 200 guesses. 429 replies are not counted as
  // failures.
  for (int i = 0; i < 200 && detail.find("bloqueada") == std::string::npos; ++i) {
    auto result = login("ninguem" + std::to_string(i) + "@exemplo.com", "errada-123");
    ASSERT_TRUE(result);
    if (result->status == 401) {
      ++failures;
    } else {
      ASSERT_EQ(result->status, 429);
      detail = json_of(result)["detail"];
      // Wait out each delay, but not the lock: the right password must still be refused.
      if (detail.find("bloqueada") == std::string::npos) {
        server.api().clock().move_by(std::stoi(result->get_header_value("Retry-After")));
      }
    }
  }
  // Fifty failures from one client lock it. The lock then refuses ana's correct password although
  // her account was never guessed, so the throttle covers the client and not only the account
  // named.
  EXPECT_EQ(failures, 50);
  auto ana_meanwhile = login(ana.email, "senha-boa-123");
  ASSERT_TRUE(ana_meanwhile);
  EXPECT_EQ(ana_meanwhile->status, 429);
}

TEST_F(SessionSecurityTest, StateChangesNeedAJsonTypeAndTheAppsOwnOrigin) {
  // The credentials are wrong, so a request that passes the type and origin checks ends in 401. A
  // 415 or 403 shows the request was stopped before sign-in was tried.
  const std::string body = R"({"email":"x@y.com","password":"12345678"})";
  struct Case {
    const char* label;
    std::string headers;
    int status;
  };
  const std::vector<Case> cases{
      {"JSON", "Content-Type: application/json\r\n", 401},
      {"JSON with a charset", "Content-Type: application/json; charset=utf-8\r\n", 401},
      {"a form", "Content-Type: application/x-www-form-urlencoded\r\n", 415},
      {"plain text", "Content-Type: text/plain\r\n", 415},
      {"no type", "", 415},
      {"the app's origin", "Content-Type: application/json\r\nOrigin: tevra://localhost\r\n", 401},
      {"a foreign origin",
       "Content-Type: application/json\r\nOrigin: https://malicioso.example\r\n", 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Content-Length is taken from the body, so the server reads exactly the JSON that follows the
    // head.
    EXPECT_EQ(raw_status(request_head("POST", "/api/v1/auth/login", server.port(),
                                      c.headers + "Content-Length: " +
                                          std::to_string(body.size()) + "\r\n") +
                         body),
              c.status);
  }
}

TEST_F(SessionSecurityTest, OnlyTheServersOwnHostNamesAreAnswered) {
  const std::string port = std::to_string(server.port());
  // The Host header must give a loopback name, with localhost accepted in upper case, together
  // with the exact listening port. Another name, another port, a missing port or trailing
  // characters each get 421.
  const std::vector<std::pair<std::string, int>> cases{
      {"127.0.0.1:" + port, 200},
      {"localhost:" + port, 200},
      {"LOCALHOST:" + port, 200},
      {"[::1]:" + port, 200},
      {"rebound.example:" + port, 421},
      {"127.0.0.1:1", 421},
      {"127.0.0.1", 421},
      {"127.0.0.1:" + port + "x", 421},
  };
  for (const auto& [host, status] : cases) {
    SCOPED_TRACE(host);
    // This route answers without a token, so the 200 here depends only on the Host check.
    EXPECT_EQ(raw_status("GET /api/v1/auth/config HTTP/1.1\r\nHost: " + host + "\r\n\r\n"), status);
  }
}

}  // namespace
}  // namespace tevra::test_support
