#pragma once

#include <functional>

#include "core/tasks/blocking_pool.hpp"

namespace tevra::testing {

// Runs the work at once, as a worker would, and reports completion; or,
// with `worker_fails`, reports a worker that failed without running it.
class InlinePool : public BlockingPool {
 public:
  void run(std::function<void()> work, std::function<void(bool)> done) override {
    if (worker_fails) return done(false);
    work();
    done(true);
  }
  bool worker_fails = false;
};

}  // namespace tevra::testing
