#pragma once
// Password storage as Argon2id strings (libsodium crypto_pwhash_str).

#include <sodium.h>

#include <cstddef>
#include <semaphore>
#include <string>
#include <string_view>

namespace tevra::auth {

struct PasswordCost {
  unsigned long long ops_limit;
  std::size_t mem_limit;  // bytes
};

// libsodium's "interactive" level: 2 passes over 64 MiB. On the 2-core
// development machine one hash or verification took 140–240 ms in isolation
// and a whole login 150 ms (median of 20, bench/run.sh): inside the
// 100–250 ms a login can take without feeling slow, while every offline guess
// costs an attacker the same 64 MiB and time.
inline constexpr PasswordCost kPasswordCost{crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                            crypto_pwhash_MEMLIMIT_INTERACTIVE};

// The cheapest cost libsodium accepts. Only test suites use it, so that many
// sign-ups take milliseconds; a running server always uses kPasswordCost.
inline constexpr PasswordCost kTestPasswordCost{crypto_pwhash_OPSLIMIT_MIN,
                                                crypto_pwhash_MEMLIMIT_MIN};

class PasswordHasher {
public:
  explicit PasswordHasher(PasswordCost cost);

  std::string hash(std::string_view password);
  bool verify(std::string_view stored_hash, std::string_view password);

  // Does the work of a verification that fails, for a login whose account
  // does not exist: both answers take the same time.
  void verify_nobody(std::string_view password);

private:
  // Each hash holds mem_limit bytes; a few at a time keeps a burst of logins
  // from exhausting memory.
  static constexpr std::ptrdiff_t kConcurrentHashes = 4;

  PasswordCost cost_;
  std::counting_semaphore<kConcurrentHashes> slots_{kConcurrentHashes};
  std::string nobody_hash_;
};

}  // namespace tevra::auth
