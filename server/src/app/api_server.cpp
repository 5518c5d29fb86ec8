#include "app/api_server.hpp"

#include <sodium.h>

#include <stdexcept>
#include <thread>

#include "admin/routes.hpp"
#include "app/deployment.hpp"
#include "architect/routes.hpp"
#include "auth/routes.hpp"
#include "board/routes.hpp"
#include "brightspace/routes.hpp"
#include "events/recent_route.hpp"
#include "focus/routes.hpp"
#include "focus/sessions.hpp"
#include "game/routes.hpp"
#include "modules/routes.hpp"
#include "narration/routes.hpp"
#include "notes/routes.hpp"
#include "review/routes.hpp"
#include "projects/credit.hpp"
#include "projects/routes.hpp"
#include "routines/routes.hpp"
#include "study/routes.hpp"
#include "study/source_indexing.hpp"
#include "study/source_routes.hpp"
#include "testing/routes.hpp"
#include "voice/routes.hpp"
#include "voice/speech_routes.hpp"

namespace tevra::app {

namespace {

// Every open event stream holds one worker thread for as long as it is open,
// so the pool is sized for hundreds of streams beside ordinary requests.
constexpr std::size_t kWorkerThreads = 512;

// Idle keep-alive connections hold a worker too, and the library only notices
// a stop between requests: a short idle timeout keeps shutdown quick.
constexpr time_t kKeepAliveTimeoutSeconds = 2;
// Requests one connection may carry before the server closes it.
constexpr std::size_t kKeepAliveMaxRequests = 10000;

// libsodium must be initialised before its first use; repeated calls are free.
ServerConfig with_sodium_ready(ServerConfig config) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  return config;
}

std::vector<std::string> origins_with_app(std::vector<std::string> origins) {
  origins.emplace_back(kAppOrigin);
  return origins;
}

}  // namespace

ApiServer::ApiServer(ServerConfig config)
    : config_(with_sodium_ready(std::move(config))),
      database_(config_.database_path),
      files_(database_, clock_, config_.files_dir),
      generator_(config_.assistant.model),
      operations_(database_, clock_),
      rollover_(database_, bus_, clock_),
      hasher_(config_.password_cost),
      sessions_(database_),
      auth_service_(database_, sessions_, hasher_),
      router_([this](std::string_view token) { return sessions_.authenticate(token); },
              http::CorsPolicy(origins_with_app(config_.allowed_origins)),
              http::HostPolicy(config_.host)) {
  sessions_.add_revocation_listener(
      [this](const http::TokenDigest& token) { bus_.end_token(token); });

  auth::add_auth_routes(router_, auth_service_, {.signup_enabled = config_.signup_enabled},
                        clock_);
  events::add_event_stream_route(
      router_, bus_,
      {.is_active = [this](const http::TokenDigest& token) { return sessions_.is_active(token); }},
      config_.stream_timing, config_.stream_limits);
  modules::add_module_routes(router_, database_);
  admin::add_admin_routes(router_, database_);
  events::add_recent_events_route(router_, database_);
  board::add_board_routes(router_, database_, bus_, focus::logged_minutes_total, clock_);
  focus::add_focus_routes(router_, database_, bus_, clock_, projects::credit_focus_session);
  game::add_game_routes(router_, database_, bus_, clock_);
  architect::add_architect_routes(router_, database_, bus_, config_.assistant);
  brightspace::add_brightspace_routes(
      router_, database_,
      {.origin = config_.brightspace_origin, .database_path = config_.database_path});
  voice::add_voice_routes(router_, config_.transcription);
  voice::add_speech_routes(router_, config_.assistant.speech_program);
  notes::add_note_routes(router_, database_, bus_);
  review::add_review_routes(router_, database_, bus_, clock_);
  projects::add_project_routes(router_, database_, bus_);
  study::register_source_indexing(operations_, database_, files_, clock_, config_.source_fetch);
  study::add_source_routes(router_, database_, files_, operations_, clock_);
  narration::add_narration_routes(router_, operations_, database_, files_,
                                  config_.assistant.speech_program);
  study::add_study_routes(router_, operations_,
                          {.database = database_, .bus = bus_, .clock = clock_, .generator = generator_});
  routines::add_routine_routes(
      router_, {.database = database_, .bus = bus_, .clock = clock_, .generator = generator_});
  if (config_.test_routes) {
    testing::add_test_routes(router_, bus_, clock_);
    routines::add_rollover_test_route(router_, rollover_);
  }

  operations_.start();
  rollover_.start();
  router_.install(server_);
  server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  server_.set_keep_alive_timeout(kKeepAliveTimeoutSeconds);
  server_.set_keep_alive_max_count(kKeepAliveMaxRequests);
  // The library sends a response's headers and body in separate writes;
  // without this, Nagle's algorithm holds the body back until the client's
  // delayed acknowledgement, about 40 ms per request.
  server_.set_tcp_nodelay(true);
}

// The runner's work publishes on the bus, which is destroyed first.
ApiServer::~ApiServer() {
  stop();
  operations_.stop();
}

int ApiServer::bind() {
  int port = config_.port == 0
                 ? server_.bind_to_any_port(config_.host)
                 : (server_.bind_to_port(config_.host, config_.port) ? config_.port : -1);
  if (port < 0) {
    throw std::runtime_error("cannot listen on " + config_.host + ":" +
                             std::to_string(config_.port));
  }
  server_.widen_backlog();
  return port;
}

void ApiServer::run() {
  run_state_ = RunState::running;
  if (!stop_requested_) server_.listen_after_bind();
  run_state_ = RunState::finished;
}

void ApiServer::stop() {
  stop_requested_ = true;
  bus_.shut_down();
  if (run_state_ == RunState::not_started) return;
  // The library ignores a stop that comes before its accept loop has started.
  while (run_state_ == RunState::running && !server_.is_running()) {
    std::this_thread::yield();
  }
  if (run_state_ == RunState::running && !listener_stopped_.exchange(true)) server_.stop();
}

}  // namespace tevra::app
