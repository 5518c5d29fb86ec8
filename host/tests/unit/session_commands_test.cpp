/*
 * Registers the three session commands with two test doubles. The store factory counts openings
 * and can return nullptr. The inline worker pool can be made to fail. Each test calls a handler
 * from the main or focus window and checks its single answer and the fake keyring's item. The
 * opened counter shows which calls got as far as opening the store, and so which checks run before
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/commands/session_commands.hpp"
#include "fake_keyring.hpp"
#include "inline_pool.hpp"
#include "test_reply.hpp"

namespace tevra {
namespace {

using testing::error;
using testing::FakeKeyring;
using testing::FakeSecretStore;
using testing::InlinePool;
using testing::ReplyRecorder;
using Collection = SecretStore::Collection;

class SessionCommands : public ::testing::Test {
 protected:
  SessionCommands() {
    register_session_commands(
        table,
        [this]() -> std::unique_ptr<SecretStore> {
          // With store_opens cleared the factory returns nullptr, which the handlers answer with
          // "Credential store unavailable".
          ++opened;
          if (!store_opens) return nullptr;
          return std::make_unique<FakeSecretStore>(keyring);
        },
        pool);
  }

  CommandResult call(const std::string& command, const std::string& window, Json args = Json::object()) {
    ReplyRecorder recorder;
    table.find(command)->handler(CommandCall{window, std::move(args)}, recorder.reply());
    EXPECT_EQ(recorder.answers.size(), 1u) << command;
    return recorder.answers.empty() ? error("no answer") : recorder.answers.front();
  }

  std::shared_ptr<FakeKeyring> keyring = std::make_shared<FakeKeyring>();
  InlinePool pool;
  CommandTable table;
  bool store_opens = true;
  int opened = 0;
};

TEST_F(SessionCommands, WriteReadDeleteRoundTrip) {
  // An empty vault reads as null, not as an error, and deleting twice answers null both times.
  EXPECT_EQ(call("read_session", "main"), CommandResult(Json(nullptr)));
  EXPECT_EQ(call("write_session", "main", {{"value", "{\"token\":\"abc\"}"}}), CommandResult(Json(nullptr)));
  EXPECT_EQ(call("read_session", "main"), CommandResult(Json("{\"token\":\"abc\"}")));
  EXPECT_EQ(call("delete_session", "main"), CommandResult(Json(nullptr)));
  EXPECT_EQ(call("read_session", "main"), CommandResult(Json(nullptr)));
  EXPECT_EQ(call("delete_session", "main"), CommandResult(Json(nullptr)));
}

TEST_F(SessionCommands, ALockedOrUnreachableStoreIsAnErrorNeverAnEmptyVault) {
  // The item exists but the collection is locked. Every command answers an error rather than
  // reporting no session, and the item is left as it was.
  keyring->item = "hidden";
  keyring->collection = Collection::Locked;
  EXPECT_EQ(call("read_session", "main"), error("Could not restore session"));
  EXPECT_EQ(call("write_session", "main", {{"value", "x"}}), error("Could not save session"));
  EXPECT_EQ(call("delete_session", "main"), error("Could not remove session"));
  EXPECT_EQ(keyring->item, "hidden");

  keyring->collection = Collection::Unreachable;
  EXPECT_EQ(call("read_session", "main"), error("Could not restore session"));
  EXPECT_EQ(call("write_session", "main", {{"value", "x"}}), error("Could not save session"));
  EXPECT_EQ(call("delete_session", "main"), error("Could not remove session"));
}

TEST_F(SessionCommands, OnlyTheMainWindowReachesTheVault) {
  keyring->item = "secret";
  for (auto command : {"read_session", "delete_session"}) {
    EXPECT_EQ(call(command, "focus"), error("Session access denied")) << command;
  }
  EXPECT_EQ(call("write_session", "focus", {{"value", "x"}}), error("Session access denied"));
  // No call from focus opened the store, so the window check comes before opening it.
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(keyring->item, "secret");
}

TEST_F(SessionCommands, SizeLimitCountsUtf8BytesAndComesBeforeTheCallerCheck) {
  std::string at_limit;
  // 8192 two-byte characters give 16384 bytes, exactly at the limit. One more ASCII byte gives
  // 16385, which is refused.
  for (int i = 0; i < 8192; ++i) at_limit += "é";  // two bytes each
  ASSERT_EQ(at_limit.size(), 16384u);
  const std::string over_limit = at_limit + "a";

  EXPECT_EQ(call("write_session", "main", {{"value", at_limit}}), CommandResult(Json(nullptr)));
  EXPECT_EQ(keyring->item, at_limit);

  EXPECT_EQ(call("write_session", "main", {{"value", over_limit}}), error("Session too large"));
  // From focus the oversized value still gets the size error rather than the denial, so the size
  // check runs first.
  EXPECT_EQ(call("write_session", "focus", {{"value", over_limit}}), error("Session too large"));
  EXPECT_EQ(keyring->item, at_limit);
  // Only the accepted write opened the store; both refused writes stopped before it.
  EXPECT_EQ(opened, 1);
}

TEST_F(SessionCommands, EntryAndWorkerFailuresMeanTheStoreIsUnavailable) {
  store_opens = false;
  EXPECT_EQ(call("read_session", "main"), error("Credential store unavailable"));
  store_opens = true;
  // A failing worker is answered like a store that will not open, for all three commands.
  pool.worker_fails = true;
  EXPECT_EQ(call("read_session", "main"), error("Credential store unavailable"));
  EXPECT_EQ(call("write_session", "main", {{"value", "x"}}), error("Credential store unavailable"));
  EXPECT_EQ(call("delete_session", "main"), error("Credential store unavailable"));
}

}  // namespace
}  // namespace tevra
