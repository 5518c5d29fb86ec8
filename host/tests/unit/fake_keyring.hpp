#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/vault/secret_store.hpp"

namespace tevra::testing {

// An in-memory secret store that behaves like the Secret Service as seen
// through libsecret: a locked collection hides its item (look-up and clear
// answer "no item"), storing into it answers Locked.
struct FakeKeyring {
  std::optional<std::string> item;
  SecretStore::Collection collection = SecretStore::Collection::Unlocked;
  bool unlock_accepted = false;  // what the desktop's unlock prompt will do
  bool operations_fail = false;  // the service answers every call with an error
  int unlock_prompts = 0;
};

class FakeSecretStore : public SecretStore {
 public:
  explicit FakeSecretStore(std::shared_ptr<FakeKeyring> keyring) : keyring_(std::move(keyring)) {}

  Lookup lookup() override {
    if (unreachable()) return {Found::Failed, {}};
    if (locked() || !keyring_->item) return {Found::NoItem, {}};
    return {Found::Secret, *keyring_->item};
  }
  Stored store(std::string_view secret) override {
    if (unreachable()) return Stored::Failed;
    if (locked()) return Stored::Locked;
    keyring_->item = std::string(secret);
    return Stored::Done;
  }
  Cleared clear() override {
    if (unreachable()) return Cleared::Failed;
    if (locked() || !keyring_->item) return Cleared::NoItem;
    keyring_->item.reset();
    return Cleared::Removed;
  }
  Collection default_collection() override {
    return unreachable() ? Collection::Unreachable : keyring_->collection;
  }
  bool unlock_default_collection() override {
    ++keyring_->unlock_prompts;
    if (keyring_->unlock_accepted) keyring_->collection = Collection::Unlocked;
    return keyring_->unlock_accepted;
  }

 private:
  bool locked() const { return keyring_->collection == Collection::Locked; }
  bool unreachable() const {
    return keyring_->operations_fail || keyring_->collection == Collection::Unreachable;
  }
  std::shared_ptr<FakeKeyring> keyring_;
};

}  // namespace tevra::testing
