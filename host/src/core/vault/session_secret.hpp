#pragma once

#include <string>
#include <string_view>

#include "core/vault/secret_store.hpp"

namespace tevra {

// The vault's rules over a SecretStore, run on a blocking worker. A store
// that is locked or unreachable is an error, never an empty vault: a missing
// item counts as "empty" only when the default collection is unlocked (or
// does not exist). A locked collection gets one unlock attempt.

enum class ReadOutcome { Found, Empty, Locked, Failed };
struct SessionRead {
  ReadOutcome outcome;
  std::string secret;  // when outcome == Found
};
SessionRead read_session_secret(SecretStore& store);

enum class WriteOutcome { Saved, Locked, Failed };
WriteOutcome write_session_secret(SecretStore& store, std::string_view secret);

enum class RemoveOutcome { Removed, Locked, Failed };
RemoveOutcome remove_session_secret(SecretStore& store);

}  // namespace tevra
