#pragma once

#include <functional>

namespace tevra {

// Runs blocking work off the event loop and reports back on it.
class BlockingPool {
 public:
  virtual ~BlockingPool() = default;

  // Runs `work` on a worker thread, then `done` on the event loop's thread:
  // with true when `work` returned, false when the worker failed (the work
  // threw or never ran).
  virtual void run(std::function<void()> work, std::function<void(bool completed)> done) = 0;
};

}  // namespace tevra
