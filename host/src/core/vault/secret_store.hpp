#pragma once

#include <string>
#include <string_view>

namespace tevra {

// The one session item in the user's secret store, as seen from a blocking
// worker: every call may block (D-Bus round trips, an unlock prompt).
class SecretStore {
 public:
  enum class Found { Secret, NoItem, Failed };
  struct Lookup {
    Found found;
    std::string secret;  // when found == Secret
  };
  enum class Stored { Done, Locked, Failed };
  enum class Cleared { Removed, NoItem, Failed };
  enum class Collection { Unlocked, Locked, Absent, Unreachable };

  virtual ~SecretStore() = default;

  // A locked store also answers NoItem here: the item is invisible.
  virtual Lookup lookup() = 0;
  // Replaces any earlier secret in one step; a failure keeps the old one.
  virtual Stored store(std::string_view secret) = 0;
  // A locked store also answers NoItem here.
  virtual Cleared clear() = 0;
  // The state of the store's default collection, where the item lives.
  virtual Collection default_collection() = 0;
  // Asks the desktop to unlock the default collection (its unlock prompt,
  // bounded in time). True when it is unlocked afterwards.
  virtual bool unlock_default_collection() = 0;
};

}  // namespace tevra
