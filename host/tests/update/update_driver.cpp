// Test driver of the updater: the same service, commands and HTTPS client
// as the app, with the test's settings taken from the command line, which
// the app itself never does. It runs update_check and, when asked and an
// update is offered, update_download_and_install, and prints one JSON
// object: {"check": <answer>, "install": <answer>}, where an answer is the
// command's value or {"error": <text>}.
//
//   tevra-update-driver --public-key BASE64 --endpoint URL [--endpoint URL]
//                       [--ca-file PEM] [--timeout-ms N]
//                       (--portable EXECUTABLE | --debian ELEVATE_PROGRAM)
//                       [--install]

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/update_commands.hpp"
#include "core/update/updater.hpp"
#include "platform/glib_blocking_pool.hpp"
#include "platform/update_https_client.hpp"
#include "platform/update_installers.hpp"
#include "tevra_deployment.hpp"
#include "tevra_update_settings.hpp"

namespace tevra {
namespace {

struct Options {
  std::string public_key;
  std::vector<std::string> endpoints;
  std::optional<std::filesystem::path> ca_file;
  std::int64_t timeout_ms = 15000;
  std::optional<std::filesystem::path> portable_executable;
  std::optional<std::string> debian_elevate;
  bool install = false;
};

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--install") {
      options.install = true;
      continue;
    }
    if (i + 1 == argc) throw std::invalid_argument("missing value of " + std::string(name));
    const std::string value = argv[++i];
    if (name == "--public-key") {
      options.public_key = value;
    } else if (name == "--endpoint") {
      options.endpoints.push_back(value);
    } else if (name == "--ca-file") {
      options.ca_file = value;
    } else if (name == "--timeout-ms") {
      options.timeout_ms = std::stoll(value);
    } else if (name == "--portable") {
      options.portable_executable = value;
    } else if (name == "--debian") {
      options.debian_elevate = value;
    } else {
      throw std::invalid_argument("unknown option " + std::string(name));
    }
  }
  if (options.endpoints.empty() || options.portable_executable.has_value() == options.debian_elevate.has_value()) {
    throw std::invalid_argument("need --endpoint and one of --portable or --debian");
  }
  return options;
}

Json answer_json(const CommandResult& result) {
  if (const auto* error = std::get_if<CommandError>(&result)) return {{"error", error->message}};
  return std::get<Json>(result);
}

int run(const Options& options) {
  auto key = decode_public_key(options.public_key);
  if (!key) throw std::invalid_argument("--public-key is not a minisign public key");

  GlibBlockingPool pool;
  SoupHttpsClient client(options.ca_file);
  std::unique_ptr<PackageInstaller> installer;
  if (options.portable_executable) {
    installer = std::make_unique<PortableExecutableInstaller>(pool, *options.portable_executable);
  } else {
    installer = std::make_unique<DebianPackageInstaller>(pool, *options.debian_elevate);
  }
  Updater updater({options.endpoints, *key, *parse_semantic_version(deployment::kVersion),
                   std::string(deployment::kUpdatePlatform)},
                  client, pool, *installer, std::chrono::steady_clock::now);
  CommandTable commands;
  register_update_commands(commands, updater);

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  bool finished = false;  // an answer may come before the loop runs
  auto finish = [&] {
    finished = true;
    g_main_loop_quit(loop);
  };
  Json report;
  auto call = [&](std::string_view command, Json args, std::function<void(const CommandResult&)> then) {
    commands.find(command)->handler({"main", std::move(args)}, Reply([then](CommandResult result) { then(result); }));
  };
  call(kUpdateCheck, {{"timeout_ms", options.timeout_ms}}, [&](const CommandResult& checked) {
    report["check"] = answer_json(checked);
    const auto* handle = std::get_if<Json>(&checked);
    if (!options.install || !handle || handle->is_null()) return finish();
    call(kUpdateDownloadAndInstall, {{"rid", handle->at("rid")}}, [&](const CommandResult& installed) {
      report["install"] = answer_json(installed);
      finish();
    });
  });
  if (!finished) g_main_loop_run(loop);
  g_main_loop_unref(loop);
  std::cout << report.dump() << std::endl;
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace tevra

int main(int argc, char** argv) {
  try {
    return tevra::run(tevra::parse_options(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tevra-update-driver: %s\n", error.what());
    return 2;
  }
}
