/*
 * Runs a real ApiServer on loopback for tests. config_for turns the options into a server config
 * with port 0 and the test password cost. The constructor binds and then starts run on its own
 * thread, and the destructor stops and joins it. sign_up and stream_path make setup requests on
 * fresh clients, and bearer and json_of are the helpers the other support code builds on.
 */
#include "support/test_server.hpp"

#include <atomic>
#include <stdexcept>

namespace tevra::test_support {

namespace {

app::ServerConfig config_for(const TestServerOptions& options) {
  // Port 0 leaves the choice of port to bind, and kTestOrigin is the one origin listed as allowed.
  return {.host = "127.0.0.1",
          .port = 0,
          .database_path = options.database_path,
          .allowed_origins = {std::string(kTestOrigin)},
          .signup_enabled = options.signup_enabled,
          .test_routes = options.test_routes,
          .password_cost = auth::kTestPasswordCost,
          .stream_timing = {.heartbeat_interval = options.heartbeat_interval},
          .stream_limits = options.stream_limits,
          .assistant = options.assistant,
          .brightspace_origin = options.brightspace_origin,
          .transcription = options.transcription,
          .files_dir = options.files_dir,
          .source_fetch = options.source_fetch};
}

}  // namespace

// Members start in declaration order, so bind has returned the port before runner_ starts run.
TestServer::TestServer(TestServerOptions options)
    : server_(config_for(options)), port_(server_.bind()), runner_([this] { server_.run(); }) {}

TestServer::~TestServer() {
  // stop comes before join; otherwise join would wait on a server that is still running.
  server_.stop();
  runner_.join();
}

httplib::Client TestServer::client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(std::chrono::seconds(10));
  return client;
}

TestAccount TestServer::sign_up(std::string_view name) {
  static std::atomic<int> next_account{0};
  std::string email = "conta" + std::to_string(++next_account) + "@exemplo.com.br";
  auto result = client().Post(
      "/api/v1/auth/signup",
      nlohmann::json{{"email", email}, {"password", "senha-boa-123"}, {"name", name}}.dump(),
      "application/json");
  if (!result || result->status != 201) throw std::runtime_error("test sign-up failed");
  auto body = nlohmann::json::parse(result->body);
  return {body["token"], body["user_id"], body["email"], body["name"]};
}

std::string TestServer::stream_path(std::string_view token) const {
  auto result = client().Post("/api/v1/events/stream/ticket", bearer(token), "", "application/json");
  auto ticket = json_of(result)["ticket"];
  // When the ticket request fails or the reply has no string ticket, the path ends in an empty
  // ticket.
  return "/api/v1/events/stream?ticket=" + (ticket.is_string() ? ticket.get<std::string>() : "");
}

httplib::Headers bearer(std::string_view token) {
  return {{"Authorization", "Bearer " + std::string(token)}};
}

nlohmann::json json_of(const httplib::Result& result) {
  if (!result) return nullptr;
  // Parsing with exceptions off yields a discarded value for a body that is not JSON.
  auto parsed = nlohmann::json::parse(result->body, nullptr, false);
  return parsed.is_discarded() ? nlohmann::json(nullptr) : parsed;
}

}  // namespace tevra::test_support
