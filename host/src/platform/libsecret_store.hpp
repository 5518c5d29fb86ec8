#pragma once

#include <chrono>
#include <string_view>

#include "core/vault/secret_store.hpp"

namespace tevra {

// The session item in the freedesktop Secret Service through libsecret:
// schema named by the application identifier, attributes service = the
// application identifier and account = "session". Every call blocks; run it
// on a worker.
class LibsecretStore : public SecretStore {
 public:
  // How long one call may wait, prompts included (unlocking the keyring,
  // creating a first keyring): long enough to type a password, bounded so
  // that a desktop without a working prompter does not hold a worker, and
  // the client's session queue, forever.
  static constexpr std::chrono::seconds kCallTimeout{30};

  Lookup lookup() override;
  Stored store(std::string_view secret) override;
  Cleared clear() override;
  Collection default_collection() override;
  bool unlock_default_collection() override;
};

}  // namespace tevra
