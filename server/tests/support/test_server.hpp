#pragma once
// A real tevra-server for tests: 127.0.0.1, a free port, an in-memory
// database, the cheap password cost, served on its own thread and stopped
// when the object goes out of scope.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/api_server.hpp"

namespace tevra::test_support {

// An origin the tests allow besides the app's own, like the end-to-end
// harness's loopback origin.
inline constexpr std::string_view kTestOrigin = "http://127.0.0.1:5173";

struct TestServerOptions {
  std::string database_path = ":memory:";
  bool signup_enabled = true;
  bool test_routes = true;
  std::chrono::milliseconds heartbeat_interval{15000};
  events::StreamLimits stream_limits = {};
  architect::AssistantSettings assistant = {};
  std::string brightspace_origin = {};
  voice::TranscriptionEndpoint transcription = {};
  std::filesystem::path files_dir = {};  // empty: a temporary folder
  // Tests fetch sources from loopback servers, quickly given up on.
  study::FetchLimits source_fetch = {.connect_timeout = std::chrono::seconds(2),
                                     .read_timeout = std::chrono::seconds(2),
                                     .total_time = std::chrono::seconds(5),
                                     .allow_private_addresses = true};
};

struct TestAccount {
  std::string token;
  std::string user_id;
  std::string email;
  std::string name;
};

class TestServer {
public:
  explicit TestServer(TestServerOptions options = {});
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int port() const { return port_; }
  app::ApiServer& api() { return server_; }

  // A new client for this server (one per thread: clients are not shared).
  httplib::Client client() const;

  // Signs up a new account with a unique e-mail address; fails the test
  // (throws) when the server refuses.
  TestAccount sign_up(std::string_view name = "Ana Souza");

  // The path that opens an event stream for the token: a fresh stream
  // ticket, asked for with the token as the app does.
  std::string stream_path(std::string_view token) const;

private:
  app::ApiServer server_;
  int port_;
  std::thread runner_;
};

// Headers carrying a bearer token.
httplib::Headers bearer(std::string_view token);

// The JSON body of a response, or null when it is not JSON.
nlohmann::json json_of(const httplib::Result& result);

}  // namespace tevra::test_support
