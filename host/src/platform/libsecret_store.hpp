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
  // How long the desktop's unlock prompt may take before we give up: long
  // enough to type a password, bounded so that a session without a prompter
  // does not hold a worker forever.
  static constexpr std::chrono::seconds kUnlockTimeout{60};

  Lookup lookup() override;
  Stored store(std::string_view secret) override;
  Cleared clear() override;
  Collection default_collection() override;
  bool unlock_default_collection() override;
};

}  // namespace tevra
