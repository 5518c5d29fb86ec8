/*
 * Tests the commands that show, hide and drive the focus widget window. FakeWindows stands in for
 * the window control: it keeps a set of open labels, logs each operation and holds a sent event's
 * completion callback until the test calls it. That lets tests check the order of window
 * operations and that an answer waits for delivery. The fixture calls handlers straight from the
 * table, bypassing the dispatcher, so every Denied here comes from the commands' own check of the
 * calling window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/commands/focus_widget_commands.hpp"
#include "test_reply.hpp"

namespace tevra {
namespace {

using testing::error;
using testing::ReplyRecorder;

// The answer a command gives on success, a JSON null.
const CommandResult kDone = Json(nullptr);

// Windows as labels; every operation is written to `log`, and a dispatched
// event waits in `pending_event` until the test reports its delivery.
class FakeWindows : public FocusWindowControl {
 public:
  bool is_open(std::string_view label) const override { return open.count(std::string(label)) > 0; }
  bool open_focus_widget() override {
    log.push_back("open focus");
    if (!widget_opens) return false;
    open.insert("focus");
    return true;
  }
  bool close(std::string_view label) override {
    log.push_back("close " + std::string(label));
    if (!closes) return false;
    open.erase(std::string(label));
    return true;
  }
  bool rebuild_main() override {
    log.push_back("build main");
    if (!main_builds) return false;
    open.insert("main");
    return true;
  }
  void bring_forward(std::string_view label) override { log.push_back("forward " + std::string(label)); }
  void send_event(std::string_view label, std::string_view event, const Json& detail,
                  std::function<void(bool)> done) override {
    // detail is dumped as JSON, so a string action appears quoted in the log, for example "open".
    log.push_back("event " + std::string(label) + " " + std::string(event) + " " + detail.dump());
    // Only the latest callback is kept; a second event sent before delivery replaces it.
    pending_event = std::move(done);
  }

  // main starts open and focus closed.
  std::set<std::string> open{"main"};
  bool widget_opens = true;
  bool closes = true;
  bool main_builds = true;
  std::vector<std::string> log;
  std::function<void(bool)> pending_event;
};

class FocusWidgetCommands : public ::testing::Test {
 protected:
  FocusWidgetCommands() { register_focus_widget_commands(table, windows); }

  // Calls the command; answers what it answered so far (possibly nothing).
  std::vector<CommandResult> call(const std::string& command, const std::string& window, Json args) {
    // std::exchange empties the recorder so each call returns only its own answers; an answer
    // given later, after an event is delivered, stays in recorder.answers.
    table.find(command)->handler({window, std::move(args)}, recorder.reply());
    return std::exchange(recorder.answers, {});
  }
  std::vector<CommandResult> set_widget(bool active, const std::string& window = "main") {
    return call("set_focus_widget", window, {{"active", active}});
  }
  std::vector<CommandResult> action(const std::string& name, const std::string& window = "focus") {
    return call("focus_widget_action", window, {{"action", name}});
  }

  FakeWindows windows;
  CommandTable table;
  ReplyRecorder recorder;
};

using Answers = std::vector<CommandResult>;

TEST_F(FocusWidgetCommands, TheWidgetOpensOnceAndClosesOnlyWhenOpen) {
  // Turning the widget off while it is closed, or on while it is open, touches no window; the
  // final log shows just one open and one close.
  EXPECT_EQ(set_widget(false), Answers{kDone});
  EXPECT_EQ(set_widget(true), Answers{kDone});
  EXPECT_EQ(set_widget(true), Answers{kDone});
  EXPECT_EQ(set_widget(false), Answers{kDone});
  EXPECT_EQ(windows.log, (std::vector<std::string>{"open focus", "close focus"}));
}

TEST_F(FocusWidgetCommands, SetFocusWidgetReportsWindowFailures) {
  windows.widget_opens = false;
  // A failed open or close is answered as an error, not as Done.
  EXPECT_EQ(set_widget(true), Answers{error("Could not open the focus window")});
  windows.widget_opens = true;
  set_widget(true);
  windows.closes = false;
  EXPECT_EQ(set_widget(false), Answers{error("Could not close the focus window")});
}

TEST_F(FocusWidgetCommands, EachCommandIsDeniedToTheOtherWindow) {
  // With both windows open, set_focus_widget is refused to focus and focus_widget_action is
  // refused to main, and no window operation takes place.
  windows.open.insert("focus");
  EXPECT_EQ(set_widget(false, "focus"), Answers{error("Denied")});
  EXPECT_EQ(action("hide", "main"), Answers{error("Denied")});
  EXPECT_EQ(action("open", "main"), Answers{error("Denied")});
  EXPECT_TRUE(windows.log.empty());
}

TEST_F(FocusWidgetCommands, ActionsOutsideTheFourAreUnknown) {
  // Action names must match exactly: there is no trimming or case folding, and close is not an
  // alias for hide.
  for (auto name : {"", "OPEN", "close", "open "}) {
    EXPECT_EQ(action(name), Answers{error("Unknown action")}) << name;
  }
  EXPECT_TRUE(windows.log.empty());
}

TEST_F(FocusWidgetCommands, HideClosesTheWidget) {
  windows.open.insert("focus");
  EXPECT_EQ(action("hide"), Answers{kDone});
  EXPECT_FALSE(windows.is_open("focus"));
  EXPECT_EQ(windows.log, std::vector<std::string>{"close focus"});
  windows.closes = false;
  EXPECT_EQ(action("hide"), Answers{error("Could not close the focus window")});
}

TEST_F(FocusWidgetCommands, OtherActionsGoToTheMainWindowAndAnswerOnceDelivered) {
  // open, seal and abort bring main forward and send it a focus-widget:action event whose detail
  // is the action name; the answer comes only after pending_event reports.
  for (auto name : {"open", "seal", "abort"}) {
    windows.log.clear();
    EXPECT_TRUE(action(name).empty()) << "answered before the event was delivered";
    EXPECT_EQ(windows.log, (std::vector<std::string>{"forward main",
                                                     "event main focus-widget:action \"" + std::string(name) + "\""}));
    windows.pending_event(true);
    EXPECT_EQ(std::exchange(recorder.answers, {}), Answers{kDone});
  }
}

TEST_F(FocusWidgetCommands, AClosedMainWindowIsBuiltAgainBeforeTheEvent) {
  // With main closed, it is rebuilt before the forward and the event; a failed delivery answers an
  // error.
  windows.open = {"focus"};
  action("open");
  EXPECT_EQ(windows.log, (std::vector<std::string>{"build main", "forward main",
                                                   "event main focus-widget:action \"open\""}));
  windows.pending_event(false);
  EXPECT_EQ(recorder.answers, Answers{error("Could not deliver the action")});
}

TEST_F(FocusWidgetCommands, AMainWindowThatCannotBeBuiltIsReported) {
  windows.open = {"focus"};
  // When rebuilding fails, neither forward nor event follows.
  windows.main_builds = false;
  EXPECT_EQ(action("seal"), Answers{error("Could not reopen tevra")});
  EXPECT_EQ(windows.log, std::vector<std::string>{"build main"});
}

}  // namespace
}  // namespace tevra
