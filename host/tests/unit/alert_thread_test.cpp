/*
 * Checks that start_alert_thread runs its callback on another thread and only after its delay. The
 * promise records the waking thread and time. A 20 ms wait must time out, and the wake must arrive
 * within 10 s and at least 50 ms after the start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "core/focus/alert_thread.hpp"

namespace tevra {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Wake {
  std::thread::id thread;
  Clock::time_point at;
};

TEST(AlertThread, WakesOnAThreadOfItsOwnOnceTheDelayHasPassed) {
  // Shared with the detached thread, which may outlive a failed test.
  auto woke = std::make_shared<std::promise<Wake>>();
  auto wake = woke->get_future();
  const auto started = Clock::now();

  ASSERT_TRUE(start_alert_thread(50ms, [woke] { woke->set_value({std::this_thread::get_id(), Clock::now()}); }));
  EXPECT_EQ(wake.wait_for(20ms), std::future_status::timeout) << "woke long before its delay";
  ASSERT_EQ(wake.wait_for(10s), std::future_status::ready);

  const auto result = wake.get();
  EXPECT_NE(result.thread, std::this_thread::get_id());
  EXPECT_GE(result.at - started, 50ms);
}

}  // namespace
}  // namespace tevra
