/*
 * Calls read_session_secret, write_session_secret and remove_session_secret on a FakeSecretStore
 * over a shared FakeKeyring. Each test sets the keyring's collection state, item, unlock answer
 * and failure switch. The outcomes tell an empty vault from a locked collection the user did not
 * unlock, and both from a failing store. A refused write or removal leaves the stored item as it
 * was.
 */
#include <gtest/gtest.h>

#include "core/vault/session_secret.hpp"
#include "fake_keyring.hpp"

namespace tevra {
namespace {

using testing::FakeKeyring;
using testing::FakeSecretStore;
using Collection = SecretStore::Collection;

class SessionSecret : public ::testing::Test {
 protected:
  std::shared_ptr<FakeKeyring> keyring = std::make_shared<FakeKeyring>();
  FakeSecretStore store{keyring};
};

TEST_F(SessionSecret, ReadTellsAnEmptyVaultFromAHiddenItem) {
  EXPECT_EQ(read_session_secret(store).outcome, ReadOutcome::Empty);

  // An absent collection reads as Empty, not as a failure.
  keyring->collection = Collection::Absent;
  EXPECT_EQ(read_session_secret(store).outcome, ReadOutcome::Empty);

  keyring->item = "{\"token\":\"t\"}";
  keyring->collection = Collection::Locked;
  EXPECT_EQ(read_session_secret(store).outcome, ReadOutcome::Locked);
  // A locked collection prompts for unlock once. When the prompt is declined, the read reports
  // Locked even though an item exists.
  EXPECT_EQ(keyring->unlock_prompts, 1);

  keyring->collection = Collection::Unreachable;
  EXPECT_EQ(read_session_secret(store).outcome, ReadOutcome::Failed);
}

TEST_F(SessionSecret, ReadFindsTheItemOnceTheUserUnlocks) {
  keyring->item = "stored";
  keyring->collection = Collection::Locked;
  keyring->unlock_accepted = true;
  auto read = read_session_secret(store);
  EXPECT_EQ(read.outcome, ReadOutcome::Found);
  EXPECT_EQ(read.secret, "stored");
}

TEST_F(SessionSecret, WriteReplacesAndAFailedWriteKeepsTheOldSecret) {
  keyring->item = "old";
  EXPECT_EQ(write_session_secret(store, "new"), WriteOutcome::Saved);
  EXPECT_EQ(keyring->item, "new");

  keyring->collection = Collection::Locked;
  EXPECT_EQ(write_session_secret(store, "newer"), WriteOutcome::Locked);
  EXPECT_EQ(keyring->item, "new");

  // With operations failing the write reports Failed, and the previous value stays.
  keyring->operations_fail = true;
  EXPECT_EQ(write_session_secret(store, "newer"), WriteOutcome::Failed);
  EXPECT_EQ(keyring->item, "new");

  keyring->operations_fail = false;
  keyring->unlock_accepted = true;
  EXPECT_EQ(write_session_secret(store, "newest"), WriteOutcome::Saved);
  EXPECT_EQ(keyring->item, "newest");
}

TEST_F(SessionSecret, RemoveSucceedsOnAnEmptyVaultButNotOnALockedOne) {
  // Removing when nothing is stored still counts as Removed.
  EXPECT_EQ(remove_session_secret(store), RemoveOutcome::Removed);

  keyring->item = "kept";
  keyring->collection = Collection::Locked;
  EXPECT_EQ(remove_session_secret(store), RemoveOutcome::Locked);
  EXPECT_EQ(keyring->item, "kept");

  keyring->collection = Collection::Unreachable;
  EXPECT_EQ(remove_session_secret(store), RemoveOutcome::Failed);

  keyring->collection = Collection::Locked;
  keyring->unlock_accepted = true;
  EXPECT_EQ(remove_session_secret(store), RemoveOutcome::Removed);
  // After an accepted unlock the removal goes through and the item is gone.
  EXPECT_EQ(keyring->item, std::nullopt);
}

}  // namespace
}  // namespace tevra
