#pragma once
// The server's database: one SQLite connection guarded by a mutex, so any
// worker thread may use it. Reads and writes are short; password hashing and
// network I/O happen outside the lock.

#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "storage/sqlite.hpp"

namespace tevra::storage {

class Database {
public:
  // Opens the file at path (":memory:" for tests) with write-ahead logging,
  // foreign keys and a busy timeout, then brings its schema up to date.
  explicit Database(const std::string& path);

  // Runs fn(Connection&) alone on the connection and returns its result.
  template <typename Fn>
  decltype(auto) read(Fn&& fn) {
    std::lock_guard lock(mutex_);
    return std::forward<Fn>(fn)(connection_);
  }

  // Runs fn(Connection&) in a write transaction that commits when fn returns
  // and rolls back when it throws.
  template <typename Fn>
  decltype(auto) write(Fn&& fn) {
    std::lock_guard lock(mutex_);
    Transaction transaction(connection_);
    if constexpr (std::is_void_v<decltype(fn(connection_))>) {
      std::forward<Fn>(fn)(connection_);
      transaction.commit();
    } else {
      auto result = std::forward<Fn>(fn)(connection_);
      transaction.commit();
      return result;
    }
  }

private:
  std::mutex mutex_;
  Connection connection_;
};

}  // namespace tevra::storage
