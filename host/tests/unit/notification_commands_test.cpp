/*
 * Tests the notification commands through the real dispatcher and the shipped permission sets,
 * always calling from the main window on the app origin. FakeNotificationService succeeds only
 * while `up`. InlinePool runs work at once or, with worker_fails, reports a failed worker without
 * running it. `call` expects exactly one answer per dispatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/bridge/dispatcher.hpp"
#include "core/commands/notification_commands.hpp"
#include "core/commands/permission_sets.hpp"
#include "inline_pool.hpp"
#include "test_reply.hpp"

namespace tevra {
namespace {

using testing::error;
using testing::InlinePool;
using testing::ReplyRecorder;

class FakeNotificationService : public NotificationService {
 public:
  bool reachable() override { return up; }
  bool send(const Notification& notification) override {
    if (!up) return false;
    sent.push_back(notification);
    return true;
  }
  bool up = true;
  std::vector<Notification> sent;
};

class NotificationCommands : public ::testing::Test {
 protected:
  NotificationCommands() { register_notification_commands(table, service, pool); }

  CommandResult call(const std::string& command, Json args) {
    ReplyRecorder recorder;
    dispatcher.dispatch({"main", "tevra://localhost/index.html"}, {{"command", command}, {"args", std::move(args)}},
                        recorder.reply());
    EXPECT_EQ(recorder.answers.size(), 1u);
    // Returns a placeholder error when nothing was answered, so the size check reports the failure
    // instead of the code reading an empty vector.
    return recorder.answers.empty() ? error("no answer") : recorder.answers.front();
  }

  std::shared_ptr<FakeNotificationService> service = std::make_shared<FakeNotificationService>();
  InlinePool pool;
  CommandTable table;
  PermissionPolicy permissions{app_permission_sets()};
  Dispatcher dispatcher{table, permissions};
};

TEST_F(NotificationCommands, PermissionFollowsWhetherTheServiceAnswers) {
  // While the service is reachable the answer is granted, with or without ask. An unreachable
  // service or a failed worker answers denied rather than an error.
  EXPECT_EQ(call("notification_permission", Json::object()), CommandResult(Json("granted")));
  EXPECT_EQ(call("notification_permission", {{"ask", true}}), CommandResult(Json("granted")));
  service->up = false;
  EXPECT_EQ(call("notification_permission", {{"ask", true}}), CommandResult(Json("denied")));
  service->up = true;
  pool.worker_fails = true;
  EXPECT_EQ(call("notification_permission", Json::object()), CommandResult(Json("denied")));
}

TEST_F(NotificationCommands, AskMustBeABooleanWhenGiven) {
  EXPECT_EQ(call("notification_permission", {{"ask", "yes"}}),
            error("Invalid argument \"ask\": expected a boolean"));
}

TEST_F(NotificationCommands, NotifySendsTheTitleAndBodyOrReportsTheFailure) {
  EXPECT_EQ(call("notify", {{"title", "Pausa"}, {"body", "Hora de descansar."}}), CommandResult(Json(nullptr)));
  ASSERT_EQ(service->sent.size(), 1u);
  EXPECT_EQ(service->sent[0].title, "Pausa");
  EXPECT_EQ(service->sent[0].body, "Hora de descansar.");

  service->up = false;
  // A send refused by the service and a worker that never ran give the same error.
  EXPECT_EQ(call("notify", {{"title", "Pausa"}, {"body", ""}}), error("Could not send the notification"));
  service->up = true;
  pool.worker_fails = true;
  EXPECT_EQ(call("notify", {{"title", "Pausa"}, {"body", ""}}), error("Could not send the notification"));
  // body is required, and the argument check refuses the call before any send is tried.
  EXPECT_EQ(call("notify", {{"title", "Pausa"}}), error("Missing argument \"body\""));
}

}  // namespace
}  // namespace tevra
