#pragma once
// The whole server: database, event bus, password hashing, sessions, the
// router with every resource area, and the HTTP listener.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <httplib.h>

#include "architect/routes.hpp"
#include "auth/auth_service.hpp"
#include "auth/passwords.hpp"
#include "auth/session_store.hpp"
#include "common/clock.hpp"
#include "events/event_bus.hpp"
#include "events/stream_route.hpp"
#include "files/file_store.hpp"
#include "generation/generator.hpp"
#include "http/guarded_server.hpp"
#include "http/router.hpp"
#include "operations/runner.hpp"
#include "routines/rollover.hpp"
#include "storage/database.hpp"
#include "study/source_fetch.hpp"
#include "voice/transcriber.hpp"

namespace tevra::app {

struct ServerConfig {
  std::string host;
  int port;                                  // 0: any free port
  std::string database_path;                 // ":memory:" in tests
  std::vector<std::string> allowed_origins;  // besides the app's own
  bool signup_enabled = true;
  bool test_routes = false;
  auth::PasswordCost password_cost = auth::kPasswordCost;
  events::StreamTiming stream_timing{};
  events::StreamLimits stream_limits{};
  architect::AssistantSettings assistant{};
  std::string brightspace_origin = {};  // empty: no learning environment to check sessions with
  voice::TranscriptionEndpoint transcription = {};  // no base_url: transcription is off
  std::filesystem::path files_dir = {};  // empty: a temporary folder removed with the server
  study::FetchLimits source_fetch = {};  // how track sources given by address are fetched
};

class ApiServer {
public:
  explicit ApiServer(ServerConfig config);
  ~ApiServer();
  ApiServer(const ApiServer&) = delete;
  ApiServer& operator=(const ApiServer&) = delete;

  // Binds the listening socket and returns its port; connections queue from
  // here on. Throws std::runtime_error when the address cannot be bound.
  int bind();

  // Serves until stop(). Call after bind().
  void run();

  // Ends every event stream and stops the listener; run() then returns once
  // the open connections have finished. Safe from any thread, more than once.
  void stop();

  storage::Database& database() { return database_; }
  common::Clock& clock() { return clock_; }
  operations::Runner& operations() { return operations_; }
  files::FileStore& files() { return files_; }
  events::EventBus& events() { return bus_; }
  auth::SessionStore& sessions() { return sessions_; }
  const http::Router& router() const { return router_; }

private:
  enum class RunState { not_started, running, finished };

  ServerConfig config_;
  common::Clock clock_;
  storage::Database database_;
  files::FileStore files_;
  // Lessons and other generated content: the assistant's model endpoint
  // when one is configured, else the local engine.
  generation::Generator generator_;
  // After the stores its work uses, so it stops before they go.
  operations::Runner operations_;
  events::EventBus bus_;
  // Settles recurring quests as each account's day turns; stops before the
  // bus it publishes on goes.
  routines::Rollover rollover_;
  auth::PasswordHasher hasher_;
  auth::SessionStore sessions_;
  auth::AuthService auth_service_;
  http::Router router_;
  http::GuardedServer server_;
  std::atomic<RunState> run_state_{RunState::not_started};
  std::atomic<bool> stop_requested_{false};
  std::atomic<bool> listener_stopped_{false};
};

}  // namespace tevra::app
