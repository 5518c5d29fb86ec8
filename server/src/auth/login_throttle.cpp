/*
 * Counts failed logins in two in-memory tables, one keyed by account and one by client address,
 * each with its own limits. record_failure updates both entries and sets how long they block.
 * wait_for reads both under the same mutex and reports the longer wait, dropping entries whose
 * lock has ended or whose quiet time has passed. record_success clears only the account entry.
 */
#include "auth/login_throttle.hpp"

#include <algorithm>

namespace tevra::auth {

namespace {

// Entries kept before stale ones are swept out.
constexpr std::size_t kSweepAbove = 10000;
// The longest delay before the lock: it doubles from 1 s.
constexpr int kMaxDelayDoublings = 10;

}  // namespace

LoginThrottle::LoginThrottle(const common::Clock& clock) : clock_(clock) {}

LoginWait LoginThrottle::wait_in(Table& table, const std::string& key,
                                 const ThrottleLimits& limits) {
  auto found = table.find(key);
  if (found == table.end()) return {};
  const Failures& failures = found->second;
  std::int64_t now = clock_.now();
  if (failures.blocked_until > now) return {failures.blocked_until - now, failures.locked};
  // Quiet time counts from the end of the last wait, so a long delay does not
  // wipe the count it came from.
  if (now - std::max(failures.last_at, failures.blocked_until) > limits.forget_seconds ||
      failures.locked) {
    // An ended lock always erases the entry, so the count starts again from zero rather than
    // locking again on the next failure.
    table.erase(found);
  }
  return {};
}

void LoginThrottle::fail_in(Table& table, const std::string& key, const ThrottleLimits& limits) {
  std::int64_t now = clock_.now();
  Failures& failures = table[key];
  failures.count += 1;
  failures.last_at = now;
  // With account limits (5 free, lock at 10), failures 6 to 9 wait 1, 2, 4 and 8 s, and the 10th
  // locks for 900 s. The cap of 10 doublings, 1024 s, only matters for address limits, from
  // failure 31 on.
  if (failures.count >= limits.lock_after) {
    failures.blocked_until = now + limits.lock_seconds;
    failures.locked = true;
  } else if (failures.count > limits.free_failures) {
    int doublings = std::min(failures.count - limits.free_failures - 1, kMaxDelayDoublings);
    failures.blocked_until = now + (std::int64_t{1} << doublings);
  }
  // The sweep runs only on the table that just grew, and only past 10000 entries.
  if (table.size() > kSweepAbove) forget_stale(table, limits);
}

void LoginThrottle::forget_stale(Table& table, const ThrottleLimits& limits) {
  std::int64_t now = clock_.now();
  std::erase_if(table, [&](const auto& entry) {
    return entry.second.blocked_until <= now && now - entry.second.last_at > limits.forget_seconds;
  });
}

LoginWait LoginThrottle::wait_for(const std::string& account, const std::string& address) {
  std::lock_guard lock(mutex_);
  LoginWait by_account = wait_in(accounts_, account, kAccountLimits);
  LoginWait by_address = wait_in(addresses_, address, kAddressLimits);
  return by_account.seconds >= by_address.seconds ? by_account : by_address;
}

void LoginThrottle::record_failure(const std::string& account, const std::string& address) {
  std::lock_guard lock(mutex_);
  fail_in(accounts_, account, kAccountLimits);
  fail_in(addresses_, address, kAddressLimits);
}

void LoginThrottle::record_success(const std::string& account) {
  std::lock_guard lock(mutex_);
  accounts_.erase(account);
}

}  // namespace tevra::auth
