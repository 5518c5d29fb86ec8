/*
 * Tests GlibBlockingPool against a real GLib main loop. Work must run on another thread, done must
 * run back on the thread that iterates the default main context, and an exception thrown in work
 * becomes done(false). run_until_reported spins that context until done sets `reported`, with a 5
 * second timer as a stop.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include <stdexcept>
#include <thread>

#include "platform/glib_blocking_pool.hpp"

namespace tevra {
namespace {

// Runs the default main context until `done` reports, or fails after 5 s.
class PoolTest : public ::testing::Test {
 protected:
  void run_until_reported() {
    // The timer sets timed_out and removes itself. If done comes first, the source is removed by
    // hand so it cannot later write into a fixture that no longer exists.
    guint guard = g_timeout_add_seconds(5, [](gpointer flag) {
      *static_cast<bool*>(flag) = true;
      return G_SOURCE_REMOVE;
    }, &timed_out);
    while (!reported && !timed_out) g_main_context_iteration(nullptr, TRUE);
    if (!timed_out) g_source_remove(guard);
    ASSERT_FALSE(timed_out) << "done was never called";
  }

  GlibBlockingPool pool;
  // Captured at construction, on the test thread that also iterates the loop.
  const std::thread::id loop_thread = std::this_thread::get_id();
  std::thread::id work_thread;
  std::thread::id done_thread;
  bool reported = false;
  bool timed_out = false;
  bool completed = false;
};

TEST_F(PoolTest, RunsWorkOffTheLoopAndReportsBackOnIt) {
  pool.run([this] { work_thread = std::this_thread::get_id(); },
           [this](bool ok) {
             completed = ok;
             done_thread = std::this_thread::get_id();
             reported = true;
           });
  run_until_reported();
  EXPECT_TRUE(completed);
  EXPECT_NE(work_thread, loop_thread);
  EXPECT_EQ(done_thread, loop_thread);
}

TEST_F(PoolTest, WorkThatThrowsIsReportedAsAFailedWorker) {
  // Starts true so that only a false from done can make the check pass.
  completed = true;
  pool.run([] { throw std::runtime_error("worker failed"); },
           [this](bool ok) {
             completed = ok;
             reported = true;
           });
  run_until_reported();
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace tevra
