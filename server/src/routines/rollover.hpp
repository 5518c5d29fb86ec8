#pragma once
// The daily roll-over: settles every account whose own day has moved on
// (see recurring.hpp), in the background. It never holds the database for
// long: accounts are read a page at a time and settled a few dozen to a
// transaction, each transaction's statements prepared once, so requests
// interleave with it. Reads of an
// account's routines also settle that account first, so nobody waits for
// the roll-over to see their day.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "common/clock.hpp"
#include "events/event_bus.hpp"
#include "storage/database.hpp"

namespace tevra::routines {

struct RolloverRun {
  int accounts_settled = 0;
  int cards_placed = 0;
  int days_kept = 0;
  int days_missed = 0;
  std::int64_t milliseconds = 0;
};

class Rollover {
public:
  Rollover(storage::Database& database, events::EventBus& bus, const common::Clock& clock);
  ~Rollover();

  // Looks for accounts to settle every quarter of an hour (every UTC offset
  // is a whole number of quarters, so no account's midnight is missed) and
  // whenever the server clock is moved.
  void start();
  void stop();

  // One pass over every account, now.
  RolloverRun run_once();

private:
  void loop();

  storage::Database& database_;
  events::EventBus& bus_;
  const common::Clock& clock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace tevra::routines
