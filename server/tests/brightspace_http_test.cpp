// The learning environment's session over real HTTP: the pasted cookie is
// kept sealed (never in the database in the clear, its key in a 0600 file
// beside it), checked against the environment when one is reachable, and
// forgotten on request.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "support/fake_upstream.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The one cookie value the fake environment accepts; the marker text inside it is what the
// database files are searched for.
constexpr std::string_view kCookie =
    "d2lSessionVal=SEGREDO-da-sessao-4242; d2lSecureSessionVal=SEGREDO-seguro-9191";

// A randomly named directory under the system temp path, removed together with its contents on
// destruction.
class TempDir {
public:
  TempDir() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("tevra-bs-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

private:
  fs::path path_;
};

// Reads the whole file as raw bytes, so binary database pages can be searched.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

httplib::Result connect(const TestServer& server, const TestAccount& account, json body) {
  return server.client().Post("/api/v1/brightspace/session", bearer(account.token), body.dump(),
                              "application/json");
}

json status(const TestServer& server, const TestAccount& account) {
  return json_of(server.client().Get("/api/v1/brightspace/status", bearer(account.token)));
}

// The environment's "who am I", accepting one cookie.
void whoami_route(httplib::Server& server) {
  // Any other Cookie header, or none at all, gets 401 from this route.
  server.Get("/d2l/api/lp/1.0/users/whoami",
             [](const httplib::Request& request, httplib::Response& response) {
               if (request.get_header_value("Cookie") != kCookie) {
                 response.status = 401;
                 return;
               }
               response.set_content(
                   json{{"FirstName", "Ana"}, {"LastName", "Souza"}, {"UniqueName", "ana.souza"}}
                       .dump(),
                   "application/json");
             });
}

TEST(BrightspaceTest, WithNoRouteToTheEnvironmentTheCookieIsKeptSealedAndNotValid) {
  TempDir dir;
  fs::path database = dir.path() / "tevra-server.db";
  std::string email;
  {
    TestServer server({.database_path = database.string()});
    TestAccount ana = server.sign_up();
    email = ana.email;
    EXPECT_EQ(status(server, ana), json({{"configured", false}, {"valid", false}, {"user", nullptr}}));

    auto stored = connect(server, ana, {{"cookie", kCookie}});
    ASSERT_TRUE(stored);
    // With no environment configured, the check cannot be made, so the reply is 502, yet the
    // cookie is still stored as configured and not valid.
    EXPECT_EQ(stored->status, 502);
    EXPECT_TRUE(json_of(stored)["detail"].is_string());
    EXPECT_EQ(status(server, ana), json({{"configured", true}, {"valid", false}, {"user", nullptr}}));

    // The write-ahead log and shared-memory files are searched too, because recent writes may sit
    // there and not in the main file yet.
    for (const char* suffix : {"", "-wal", "-shm"}) {
      fs::path file = database.string() + suffix;
      if (!fs::exists(file)) continue;
      std::string bytes = file_bytes(file);
      EXPECT_EQ(bytes.find("SEGREDO"), std::string::npos) << file;
      EXPECT_EQ(bytes.find("d2lSessionVal"), std::string::npos) << file;
    }
    // The sealing key is a separate 32-byte file beside the database, readable and writable by its
    // owner only.
    struct stat key{};
    ASSERT_EQ(::stat((dir.path() / "secret.key").c_str(), &key), 0);
    EXPECT_EQ(key.st_mode & 0777, 0600);
    EXPECT_EQ(key.st_size, 32);
  }
  // A restarted server opens what the first one sealed, with the same key.
  TestServer again({.database_path = database.string()});
  auto login = json_of(again.client().Post(
      "/api/v1/auth/login", json{{"email", email}, {"password", "senha-boa-123"}}.dump(),
      "application/json"));
  ASSERT_TRUE(login.contains("token"));
  // Aggregate order is token, user id, email, name.
  TestAccount ana{login["token"], login["user_id"], login["email"], login["name"]};
  EXPECT_EQ(status(again, ana)["configured"], true);
  // The restarted server could read the sealed cookie; deleting it returns the account to
  // unconfigured.
  auto forgotten = again.client().Delete("/api/v1/brightspace/session", bearer(ana.token));
  EXPECT_EQ(forgotten->status, 204);
  EXPECT_EQ(status(again, ana)["configured"], false);
}

TEST(BrightspaceTest, AReachableEnvironmentConfirmsTheSessionAndRefusesAWrongOne) {
  FakeUpstream environment(whoami_route);
  TestServer server({.brightspace_origin = environment.origin()});
  TestAccount ana = server.sign_up();

  // A cookie the environment refuses gives 422 and is not stored.
  auto wrong = connect(server, ana, {{"cookie", "d2lSessionVal=vencido"}});
  EXPECT_EQ(wrong->status, 422);
  EXPECT_TRUE(json_of(wrong)["detail"].is_string());
  EXPECT_EQ(status(server, ana)["configured"], false);

  auto right = connect(server, ana, {{"cookie", kCookie}});
  ASSERT_EQ(right->status, 200);
  EXPECT_EQ(json_of(right),
            json({{"user", "Ana Souza"}, {"unique_name", "ana.souza"}, {"valid", true}}));
  EXPECT_EQ(status(server, ana), json({{"configured", true}, {"valid", true}, {"user", "Ana Souza"}}));

  // The stored session belongs to one account; another account stays unconfigured.
  TestAccount bia = server.sign_up("Bia");
  EXPECT_EQ(status(server, bia)["configured"], false);
}

TEST(BrightspaceTest, CookiesThatCouldNotBeSentAreRefused) {
  TestServer server;
  TestAccount ana = server.sign_up();
  // Blank text, a line break that would start a new header, 4097 characters, and a number: each is
  // refused by input validation, with an error list, before anything is stored.
  for (const json& cookie : {json("  "), json("d2lSessionVal=a\r\nX-Injected: 1"),
                             json(std::string(4097, 'a')), json(12)}) {
    SCOPED_TRACE(cookie.dump().substr(0, 40));
    auto refused = connect(server, ana, {{"cookie", cookie}});
    EXPECT_EQ(refused->status, 422);
    EXPECT_TRUE(json_of(refused)["detail"].is_array());
  }
  EXPECT_EQ(status(server, ana)["configured"], false);
}

}  // namespace
}  // namespace tevra::test_support
