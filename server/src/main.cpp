// tevra-server: the local API server, or its make-staff command.

#include <pthread.h>
#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/api_server.hpp"
#include "app/make_staff.hpp"
#include "app/settings.hpp"
#include "common/log.hpp"

namespace {

using namespace tevra;

// SIGINT and SIGTERM are blocked in every thread and taken by one waiting
// thread, which stops the server from ordinary code instead of a handler.
sigset_t stop_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

void prepare_data_dir(const std::filesystem::path& dir) {
  // Only the owner may read what the server writes: the database (hashes
  // included) with its -wal and -shm files, the key, stored files.
  ::umask(0077);
  std::filesystem::create_directories(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  // Files an older version created with wider modes are narrowed too.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      std::filesystem::permissions(entry.path(),
                                   std::filesystem::perms::owner_read |
                                       std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::replace);
    }
  }
}

std::string url_host(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

int serve(const app::ServeSettings& settings) {
  sigset_t signals = stop_signals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // A client that goes away mid-write must cost one failed write, not the process.
  std::signal(SIGPIPE, SIG_IGN);

  prepare_data_dir(settings.data_dir);
  app::ApiServer server({.host = settings.host,
                         .port = settings.port,
                         .database_path = app::database_path(settings.data_dir).string(),
                         .allowed_origins = settings.allowed_origins,
                         .signup_enabled = settings.signup_enabled,
                         .test_routes = settings.test_routes,
                         .assistant = {.model = {.base_url = settings.model_endpoint,
                                                 .model = settings.model_name,
                                                 .api_key = settings.model_api_key}},
                         .brightspace_origin = settings.brightspace_origin,
                         .transcription = {.base_url = settings.transcription_model.empty()
                                                           ? std::string()
                                                           : settings.model_endpoint,
                                           .model = settings.transcription_model,
                                           .api_key = settings.model_api_key},
                         .files_dir = app::files_path(settings.data_dir),
                         .source_fetch = {.allow_private_addresses =
                                              settings.allow_private_source_urls}});
  int port = server.bind();

  std::atomic<bool> finished{false};
  std::thread signal_waiter([&] {
    while (true) {
      int received = 0;
      sigwait(&signals, &received);
      if (finished) return;
      server.stop();
    }
  });

  std::cout << "tevra-server listening on http://" << url_host(settings.host) << ":" << port
            << std::endl;
  server.run();
  finished = true;
  pthread_kill(signal_waiter.native_handle(), SIGTERM);
  signal_waiter.join();
  common::log_info("tevra-server stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    auto command = app::parse_command_line(args, app::process_environment());
    if (std::holds_alternative<app::HelpCommand>(command)) {
      std::cout << app::usage_text();
      return 0;
    }
    if (auto* make_staff = std::get_if<app::MakeStaffCommand>(&command)) {
      return app::make_staff(*make_staff, std::cout, std::cerr);
    }
    return serve(std::get<app::ServeSettings>(command));
  } catch (const app::UsageError& error) {
    std::cerr << "tevra-server: " << error.what() << "\n\n" << app::usage_text();
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "tevra-server: " << error.what() << "\n";
    return 1;
  }
}
