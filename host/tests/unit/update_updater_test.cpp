/*
 * Drives the Updater through the command table the way the page does. register_update_commands
 * wires update_check, update_download_and_install and update_close onto one Updater whose network
 * client, pool and installer are fakes, while the minisign keys are real. Each test queues HTTPS
 * answers on the fake client, runs update_check to get a handle id, then installs or closes
 * through that id. call expects each handler to have answered exactly once by the time it returns.
 * The key pair is made once and shared by every test in the suite.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/commands/update_commands.hpp"
#include "core/update/updater.hpp"
#include "inline_pool.hpp"
#include "minisign_keys.hpp"
#include "test_reply.hpp"
#include "update_fakes.hpp"

namespace tevra {
namespace {

using testing::error;
using testing::FakeHttpsClient;
using testing::FakeInstaller;
using testing::InlinePool;
using testing::MinisignKeys;
using testing::ReplyRecorder;

constexpr const char* kEndpoint = "https://product.example/api/desktop-updates";
constexpr const char* kPackageUrl = "https://cdn.example/tevra-1.0.15";
// Package bytes: a four-byte ELF header followed by text. This is the content the installs here
// accept; the wrong-kind case uses an archive instead.
const std::string kExecutable = std::string("\x7f" "ELF", 4) + " tevra 1.0.15";

// The updater service through its three commands, as the page calls them,
// with a real signature check and fake network and installer.
class UpdateCommands : public ::testing::Test {
 protected:
  // The keys are made once per suite and live until TearDownTestSuite deletes them. The updater
  // member reads keys->public_key() in every fixture constructor, so this must run before any
  // test.
  static void SetUpTestSuite() { keys = new MinisignKeys; }
  static void TearDownTestSuite() { delete keys; }

  // The constructor body runs after all members are built, including updater and table, so
  // registration sees both ready.
  UpdateCommands() { register_update_commands(table, updater); }

  // Queues one 200 answer whose manifest offers this version and signature for linux-x86_64 at
  // kPackageUrl; the next update_check consumes it. The default keeps the leading v that manifests
  // may write.
  void offer(const std::string& signature, const std::string& version = "v1.0.15") {
    nlohmann::json manifest{{"version", version},
                            {"notes", "Novidades"},
                            {"pub_date", "2024-05-01T12:00:00Z"},
                            {"platforms", {{"linux-x86_64", {{"url", kPackageUrl}, {"signature", signature}}}}}};
    client.answers.push_back(HttpsResponse{200, manifest.dump()});
  }

  // If the handler never answered, the size expectation fails and an error result is returned, so
  // later checks fail instead of crashing.
  CommandResult call(const std::string& command, Json args) {
    ReplyRecorder recorder;
    table.find(command)->handler({"main", std::move(args)}, recorder.reply());
    EXPECT_EQ(recorder.answers.size(), 1u) << command;
    return recorder.answers.empty() ? CommandResult{error("no answer")} : recorder.answers.front();
  }

  // Checks, and installs the offered update with this package.
  CommandResult install(const std::string& package) {
    // Answers are used in order: the manifest queued by offer feeds the check, then the package
    // queued below feeds the download. std::get throws if the check failed.
    auto handle = std::get<Json>(call("update_check", {{"timeout_ms", 15000}}));
    client.answers.push_back(HttpsResponse{200, package});
    return call("update_download_and_install", {{"rid", handle.at("rid")}});
  }

  static MinisignKeys* keys;
  FakeHttpsClient client;
  InlinePool pool;
  FakeInstaller installer;
  // Runs as 1.0.14 on linux-x86_64 with one endpoint, so a 1.0.15 offer counts as newer.
  Updater updater{{{kEndpoint}, keys->public_key(), *parse_semantic_version("1.0.14"), "linux-x86_64"},
                  client,
                  pool,
                  installer,
                  std::chrono::steady_clock::now};
  CommandTable table;
};
MinisignKeys* UpdateCommands::keys = nullptr;

TEST_F(UpdateCommands, CheckAnswersAHandleForANewerVersionAndNullOtherwise) {
  offer("sig");
  auto handle = call("update_check", {{"timeout_ms", 15000}});
  ASSERT_TRUE(std::holds_alternative<Json>(handle));
  const auto& value = std::get<Json>(handle);
  EXPECT_GT(value.at("rid").get<std::uint64_t>(), 0u);
  EXPECT_EQ(value.at("version"), "1.0.15");
  EXPECT_EQ(value.at("currentVersion"), "1.0.14");
  EXPECT_EQ(value.at("date"), "2024-05-01T12:00:00Z");
  EXPECT_EQ(value.at("body"), "Novidades");
  // raw is the manifest as served, leading v included, while version is the parsed form.
  EXPECT_EQ(value.at("raw").at("version"), "v1.0.15");
  EXPECT_EQ(client.requests.front().url, kEndpoint);

  // A 204 means there is no update and yields null, while a 500 is an error rather than null.
  client.answers.push_back(HttpsResponse{204, ""});
  EXPECT_EQ(call("update_check", {{"timeout_ms", 15000}}), CommandResult{Json(nullptr)});

  client.answers.push_back(HttpsResponse{500, ""});
  EXPECT_EQ(call("update_check", {{"timeout_ms", 15000}}), error(kNoUsableUpdateAnswer));
}

TEST_F(UpdateCommands, CheckRefusesTimeOutsOutsideItsRange) {
  // Zero, a negative value, one past 300000 and the largest unsigned 64-bit value are all refused,
  // and none of them sends a request.
  for (Json timeout : {Json(0), Json(-1), Json(300001), Json(std::numeric_limits<std::uint64_t>::max())}) {
    EXPECT_EQ(call("update_check", {{"timeout_ms", timeout}}), error(kInvalidTimeout)) << timeout;
  }
  EXPECT_TRUE(client.requests.empty());
}

TEST_F(UpdateCommands, InstallsAPackageThatPassesTheSignatureRule) {
  // The trusted comment may hold other fields, as long as its version field matches the offered
  // 1.0.15.
  offer(keys->sign(kExecutable, "timestamp:1\tversion:1.0.15"));
  EXPECT_EQ(install(kExecutable), CommandResult{Json(nullptr)});
  EXPECT_EQ(installer.installed, std::vector<std::string>{kExecutable});
  EXPECT_EQ(client.requests.back().url, kPackageUrl);
  // The download is capped at kMaxPackageBytes and carries no time limit.
  EXPECT_EQ(client.requests.back().max_body_bytes, kMaxPackageBytes);
  EXPECT_FALSE(client.requests.back().time_limit);
}

TEST_F(UpdateCommands, RefusesAndInstallsNothingWhenThePackageFailsTheRule) {
  struct Case {
    const char* name;
    std::string signature;
    std::string package;
    std::string refusal;
  };
  std::string changed = kExecutable;
  // Flipping the low bit of the last byte keeps the header intact, so only the signature check can
  // catch the change.
  changed.back() ^= 1;
  MinisignKeys stranger;
  const std::vector<Case> cases{
      {"signed for another version", keys->sign(kExecutable, "version:1.0.16"), kExecutable,
       std::string(kUpdateSignedForAnotherVersion)},
      {"no version in the trusted comment", keys->sign(kExecutable, "timestamp:1\tfile:tevra"), kExecutable,
       std::string(kUpdateVersionNotSigned)},
      {"changed after signing", keys->sign(kExecutable, "version:1.0.15"), changed,
       std::string(kUpdateSignatureInvalid)},
      {"signed by another key", stranger.sign(kExecutable, "version:1.0.15"), kExecutable,
       std::string(kUpdateSignatureInvalid)},
      {"not a signature", "RWQ=", kExecutable, std::string(kUpdateSignatureInvalid)},
      {"a package of another kind", keys->sign("!<arch>\ndebian-binary", "version:1.0.15"), "!<arch>\ndebian-binary",
       std::string(kUpdateWrongPackageKind)},
  };
  // Each case queues a fresh manifest and runs its own check, so every refusal comes from its own
  // handle.
  for (const auto& [name, signature, package, refusal] : cases) {
    offer(signature);
    EXPECT_EQ(install(package), error(refusal)) << name;
  }
  EXPECT_TRUE(installer.installed.empty());
}

TEST_F(UpdateCommands, ReportsDownloadAndInstallerFailures) {
  offer(keys->sign(kExecutable, "version:1.0.15"));
  auto handle = std::get<Json>(call("update_check", {{"timeout_ms", 15000}}));
  const Json rid{{"rid", handle.at("rid")}};

  // A 404 and a transport failure both map to the same download error.
  client.answers.push_back(HttpsResponse{404, "missing"});
  EXPECT_EQ(call("update_download_and_install", rid), error(kCouldNotDownloadUpdate));
  client.answers.push_back(HttpsFailure{"timed out"});
  EXPECT_EQ(call("update_download_and_install", rid), error(kCouldNotDownloadUpdate));

  // The installer's own message is passed through unchanged.
  installer.error = "The installation was cancelled";
  client.answers.push_back(HttpsResponse{200, kExecutable});
  EXPECT_EQ(call("update_download_and_install", rid), error("The installation was cancelled"));

  // The handle stays usable after a failure.
  installer.error.reset();
  client.answers.push_back(HttpsResponse{200, kExecutable});
  EXPECT_EQ(call("update_download_and_install", rid), CommandResult{Json(nullptr)});
}

TEST_F(UpdateCommands, OneInstallationAtATime) {
  offer(keys->sign(kExecutable, "version:1.0.15"));
  auto handle = std::get<Json>(call("update_check", {{"timeout_ms", 15000}}));
  const Json rid{{"rid", handle.at("rid")}};
  const auto& install_command = table.find("update_download_and_install")->handler;

  // With answers held, the first install waits on its download. The second, sent while the first
  // is pending, is refused at once, so only that refusal is recorded until held releases the
  // first.
  client.hold_answers = true;
  ReplyRecorder installs;
  install_command({"main", rid}, installs.reply());
  install_command({"main", rid}, installs.reply());
  EXPECT_EQ(installs.answers, std::vector<CommandResult>{error(kUpdateInProgress)});

  client.held(HttpsResponse{200, kExecutable});
  EXPECT_EQ(installs.answers.back(), CommandResult{Json(nullptr)});
  EXPECT_EQ(installer.installed.size(), 1u);
}

TEST_F(UpdateCommands, CloseForgetsTheHandle) {
  offer("sig");
  auto handle = std::get<Json>(call("update_check", {{"timeout_ms", 15000}}));
  const Json rid{{"rid", handle.at("rid")}};
  // Closing twice fails the second time. An unknown or negative rid is refused without
  // downloading, so the check's request is the only one made.
  EXPECT_EQ(call("update_close", rid), CommandResult{Json(nullptr)});
  EXPECT_EQ(call("update_close", rid), error(kUnknownUpdate));
  EXPECT_EQ(call("update_download_and_install", rid), error(kUnknownUpdate));
  EXPECT_EQ(call("update_download_and_install", {{"rid", -1}}), error(kUnknownUpdate));
  EXPECT_EQ(client.requests.size(), 1u) << "nothing is downloaded for an unknown handle";
}

}  // namespace
}  // namespace tevra
