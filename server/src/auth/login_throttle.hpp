#pragma once
// Slows down password guessing. Failed logins are counted per account and
// per client address; past a few free failures each further try waits a
// growing delay, and past more the key is locked for a while. The right
// password still works once the wait is over. State lives in memory: a
// restart forgets it, which costs an attacker a restart they cannot cause.
//
// Behind a reverse proxy every client has the proxy's address, so the
// per-address limits are set well above the per-account ones.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "common/clock.hpp"

namespace tevra::auth {

struct ThrottleLimits {
  int free_failures;             // failures with no wait after them
  int lock_after;                // failures that lock the key
  std::int64_t lock_seconds;     // how long a lock lasts
  std::int64_t forget_seconds;   // quiet time after which failures are forgotten
};

inline constexpr ThrottleLimits kAccountLimits{5, 10, 15 * 60, 15 * 60};
inline constexpr ThrottleLimits kAddressLimits{20, 50, 15 * 60, 15 * 60};

// When a login may be tried again.
struct LoginWait {
  std::int64_t seconds = 0;  // 0: now
  bool locked = false;       // the wait is a lock, not a delay
};

class LoginThrottle {
public:
  explicit LoginThrottle(const common::Clock& clock);

  LoginWait wait_for(const std::string& account, const std::string& address);
  void record_failure(const std::string& account, const std::string& address);
  // A successful login clears the account's failures (not the address's: an
  // attacker's own account must not reset the count of their guesses).
  void record_success(const std::string& account);

private:
  struct Failures {
    int count = 0;
    std::int64_t last_at = 0;
    std::int64_t blocked_until = 0;
    bool locked = false;
  };
  using Table = std::unordered_map<std::string, Failures>;

  LoginWait wait_in(Table& table, const std::string& key, const ThrottleLimits& limits);
  void fail_in(Table& table, const std::string& key, const ThrottleLimits& limits);
  void forget_stale(Table& table, const ThrottleLimits& limits);

  const common::Clock& clock_;
  std::mutex mutex_;
  Table accounts_;
  Table addresses_;
};

}  // namespace tevra::auth
