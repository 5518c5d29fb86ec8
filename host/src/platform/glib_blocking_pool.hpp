#pragma once

#include "core/tasks/blocking_pool.hpp"

namespace tevra {

// BlockingPool over GLib's thread pool (GTask): work runs on a pool thread,
// `done` on the main context of the thread that called run().
class GlibBlockingPool : public BlockingPool {
 public:
  void run(std::function<void()> work, std::function<void(bool completed)> done) override;
};

}  // namespace tevra
