/*
 * Registers schedule_focus with four pieces: a shared FocusAlert, a notification service that
 * records what it sends, a clock the test moves, and a thread starter that keeps each delay and
 * wake function instead of sleeping. wake_all then plays the wakes in start order. In these tests
 * a call from main that reaches the handler cancels the pending alert, whether it is accepted or
 * refused, so at most the latest started wake notifies. alert->current() is the counter the tests
 * compare to show that a call left the alert untouched.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/bridge/dispatcher.hpp"
#include "core/commands/permission_sets.hpp"
#include "core/commands/schedule_focus_command.hpp"
#include "test_reply.hpp"

namespace tevra {
namespace {

using testing::error;
using testing::ReplyRecorder;

// A fixed clock reading in milliseconds; every deadline below is an offset from it.
constexpr std::int64_t kNow = 1'734'000'000'000;
// A successful schedule_focus answers with JSON null.
const CommandResult kDone = Json(nullptr);

class RecordingNotifications : public NotificationService {
 public:
  bool reachable() override { return true; }
  bool send(const Notification& notification) override {
    sent.push_back(notification);
    return true;
  }
  std::vector<Notification> sent;
};

// Each started alert thread, held instead of sleeping: the test wakes it.
struct HeldThread {
  std::chrono::milliseconds delay;
  std::function<void()> wake;
};

class ScheduleFocus : public ::testing::Test {
 protected:
  ScheduleFocus() {
    register_schedule_focus_command(
        table, {alert, notifications, [this] { return now; },
                [this](std::chrono::milliseconds delay, std::function<void()> wake) {
                  // While threads_start is cleared, the starter reports failure and the handler
                  // answers with an error; otherwise the wake is kept for wake_all.
                  if (!threads_start) return false;
                  threads.push_back({delay, std::move(wake)});
                  return true;
                }});
  }

  // Expects exactly one answer. A missing answer becomes a placeholder error, so the caller's
  // comparison fails too instead of reading an empty vector.
  CommandResult schedule(Json deadline, const std::string& window = "main") {
    ReplyRecorder recorder;
    table.find("schedule_focus")->handler({window, {{"deadline", std::move(deadline)}}}, recorder.reply());
    EXPECT_EQ(recorder.answers.size(), 1u);
    return recorder.answers.empty() ? error("no answer") : recorder.answers.front();
  }

  // Every held thread reaches its deadline, in the order they were started.
  void wake_all() {
    for (auto& thread : threads) thread.wake();
  }

  std::shared_ptr<FocusAlert> alert = std::make_shared<FocusAlert>();
  std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
  std::int64_t now = kNow;
  bool threads_start = true;
  std::vector<HeldThread> threads;
  CommandTable table;
};

TEST_F(ScheduleFocus, OfTwoPendingAlertsOnlyTheLaterCallFires) {
  // Each delay is the deadline minus now: 60'000 for the first call, then 30'000 - 1'000 = 29'000
  // once the clock has moved a second.
  EXPECT_EQ(schedule(kNow + 60'000), kDone);
  now += 1'000;
  EXPECT_EQ(schedule(kNow + 30'000), kDone);
  ASSERT_EQ(threads.size(), 2u);
  EXPECT_EQ(threads[0].delay, std::chrono::milliseconds(60'000));
  EXPECT_EQ(threads[1].delay, std::chrono::milliseconds(29'000));

  // Both threads wake, but only the second call's alert is still current, so one notification goes
  // out.
  wake_all();
  ASSERT_EQ(notifications->sent.size(), 1u);
  EXPECT_EQ(notifications->sent[0].title, "Sessão de foco");
  EXPECT_EQ(notifications->sent[0].body, "Seu tempo de foco terminou.");
}

TEST_F(ScheduleFocus, AnInvalidDeadlineIsRefusedAndStillCancelsThePendingAlert) {
  EXPECT_EQ(schedule(kNow + 60'000), kDone);
  // A deadline one millisecond in the past is refused, yet the earlier alert is still cancelled.
  EXPECT_EQ(schedule(kNow - 1), error("Invalid deadline"));
  EXPECT_EQ(threads.size(), 1u) << "no thread for the refused deadline";
  wake_all();
  EXPECT_TRUE(notifications->sent.empty());
}

TEST_F(ScheduleFocus, NullCancelsWithoutStartingAThread) {
  EXPECT_EQ(schedule(kNow + 60'000), kDone);
  EXPECT_EQ(schedule(nullptr), kDone);
  EXPECT_EQ(threads.size(), 1u);
  wake_all();
  EXPECT_TRUE(notifications->sent.empty());
}

TEST_F(ScheduleFocus, AcceptsDeadlinesAfterNowAndUpToTwentyFourHoursAhead) {
  struct Case {
    std::int64_t offset_ms;
    bool accepted;
  };
  // 86'400'000 ms is 24 hours, so exactly that offset is accepted and one more is not. The
  // deadline must be strictly after now, so offset 0 fails.
  const Case cases[] = {{1, true},   {86'400'000, true},  {86'400'001, false},
                        {0, false},  {-60'000, false}};
  for (const auto& [offset_ms, accepted] : cases) {
    EXPECT_EQ(schedule(kNow + offset_ms), accepted ? kDone : error("Invalid deadline")) << offset_ms;
  }
  // This unsigned value is above the largest int64 (about 9.22e18), and it is refused.
  EXPECT_EQ(schedule(Json(std::uint64_t{18'000'000'000'000'000'000u})), error("Invalid deadline"));
}

TEST_F(ScheduleFocus, OtherWindowsAreDeniedAndLeaveThePendingAlertAlone) {
  EXPECT_EQ(schedule(kNow + 60'000), kDone);
  const auto generation = alert->current();
  EXPECT_EQ(schedule(nullptr, "focus"), error("Denied"));
  EXPECT_EQ(schedule(kNow + 1'000, "focus"), error("Denied"));
  EXPECT_EQ(alert->current(), generation);
  EXPECT_EQ(threads.size(), 1u);
  wake_all();
  EXPECT_EQ(notifications->sent.size(), 1u);
}

TEST_F(ScheduleFocus, AnAlertThatCannotStartIsReportedAndTheOldOneStaysCancelled) {
  EXPECT_EQ(schedule(kNow + 60'000), kDone);
  // From here the starter fails, so the second call starts no thread, and the first alert, already
  // cancelled, stays cancelled.
  threads_start = false;
  EXPECT_EQ(schedule(kNow + 30'000), error("Could not schedule the focus alert"));
  wake_all();
  EXPECT_TRUE(notifications->sent.empty());
}

TEST_F(ScheduleFocus, MistypedDeadlinesAreRefusedByTheBridgeBeforeTheCounterMoves) {
  // Through the Dispatcher with the app's permission sets, the deadline's type is checked before
  // the handler runs. A fractional number, a string and a boolean each get the same argument error
  // and leave the counter and the pending alert alone.
  PermissionPolicy permissions(app_permission_sets());
  Dispatcher dispatcher(table, permissions);
  EXPECT_EQ(schedule(kNow + 60'000), kDone);
  const auto generation = alert->current();

  ReplyRecorder recorder;
  for (const Json& deadline : {Json(static_cast<double>(kNow) + 0.5), Json("soon"), Json(true)}) {
    dispatcher.dispatch({"main", "tevra://localhost/index.html"},
                        {{"command", "schedule_focus"}, {"args", {{"deadline", deadline}}}}, recorder.reply());
  }
  EXPECT_EQ(recorder.answers,
            std::vector<CommandResult>(3, error("Invalid argument \"deadline\": expected an integer or null")));
  EXPECT_EQ(alert->current(), generation);
  wake_all();
  EXPECT_EQ(notifications->sent.size(), 1u);
}

}  // namespace
}  // namespace tevra
