#pragma once
// The conversation threads of each account. The app sends only the newest
// message of a conversation with each run; the server keeps the thread
// here, by account and thread id, so a run can read what came before. Only
// the newest turns of a thread, and the most recently used threads of an
// account, are kept.

#include <cstddef>
#include <string_view>
#include <vector>

#include "architect/turn.hpp"
#include "storage/database.hpp"

namespace tevra::architect {

// Turns (messages of either side) kept per thread; older ones are dropped.
inline constexpr std::size_t kKeptTurns = 50;
// Threads kept per account; the one used longest ago goes first.
inline constexpr std::size_t kKeptThreads = 200;

class ThreadStore {
public:
  explicit ThreadStore(storage::Database& database);

  // The account's turns in that thread, oldest first. Another account's
  // thread of the same id is never read.
  std::vector<Turn> turns(std::string_view user_id, std::string_view thread_id) const;

  // Adds a turn at the end of the thread and drops what falls beyond the caps.
  void append(std::string_view user_id, std::string_view thread_id, const Turn& turn);

private:
  storage::Database& database_;
};

}  // namespace tevra::architect
