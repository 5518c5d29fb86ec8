/*
 * Tests the bridge dispatcher, which checks a message from a window's page for origin, shape,
 * permission and argument types before the matching handler in a CommandTable runs, and answers
 * each call once through a Reply. The DispatcherTest fixture registers five toy handlers and a
 * PermissionPolicy of three sets keyed by window. `call` routes every message through the same
 * dispatcher, so an empty `ran` proves a refusal came before any handler ran. The AppCommands
 * fixture registers every real app command with inert fakes and checks the shipped permission sets
 * against that table.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/bridge/arguments.hpp"
#include "core/bridge/dispatcher.hpp"
#include "core/commands/focus_widget_commands.hpp"
#include "core/commands/notification_commands.hpp"
#include "core/commands/open_url_command.hpp"
#include "core/commands/permission_sets.hpp"
#include "core/commands/restart_command.hpp"
#include "core/commands/schedule_focus_command.hpp"
#include "core/commands/session_commands.hpp"
#include "core/commands/start_dragging_command.hpp"
#include "core/commands/update_commands.hpp"
#include "test_reply.hpp"
#include "update_fakes.hpp"

namespace tevra {
namespace {

using testing::error;
using testing::ReplyRecorder;

constexpr auto kAppPage = "tevra://localhost/index.html#/estudo";

class DispatcherTest : public ::testing::Test {
 protected:
  DispatcherTest() {
    // echo declares one required String argument and answers with it unchanged; it records the
    // caller's window label, not its own name, so a test can see which window reached the handler.
    table.add({"echo", {}, {{"text", ArgumentType::String}}, [this](const CommandCall& call, Reply reply) {
                 ran.push_back(call.window_label);
                 reply.resolve(call.args.at("text"));
               }});
    // boom throws after logging; the caller is expected to get the generic "Command failed" and
    // never the exception's message.
    table.add({"boom", {}, {}, [this](const CommandCall&, Reply) {
                 ran.push_back("boom");
                 throw std::runtime_error("secret detail");
               }});
    // forget drops its Reply without answering; the dispatcher still produces exactly one answer
    // for the call.
    table.add({"forget", {}, {}, [this](const CommandCall&, Reply) { ran.push_back("forget"); }});
    // twice answers two times; only the first answer may reach the recorder.
    table.add({"twice", {}, {}, [](const CommandCall&, Reply reply) {
                 reply.resolve(1);
                 reply.resolve(2);
               }});
    // open_url belongs to the opener service, so its grant in the policy below is written
    // opener:allow-open-url.
    table.add({"open_url", "opener", {}, [this](const CommandCall&, Reply reply) {
                 ran.push_back("open_url");
                 reply.resolve(nullptr);
               }});
  }

  // Dispatches as if from window `window` showing `page`; answers pile up in recorder.answers in
  // call order.
  void call(const std::string& window, const Json& message, const std::string& page = kAppPage) {
    dispatcher.dispatch(Caller{window, page}, message, recorder.reply());
  }

  CommandTable table;
  // Each set gives a name, the windows it covers and its permissions. main holds all five allows,
  // but lockdown also covers main and denies forget. focus may only echo, and no set covers
  // support.
  PermissionPolicy permissions{{
      {"main", {"main"}, {"allow-echo", "allow-boom", "allow-forget", "allow-twice", "opener:allow-open-url"}},
      {"focus", {"focus"}, {"allow-echo"}},
      {"lockdown", {"main"}, {"deny-forget"}},
  }};
  // EveryCallIsAnsweredExactlyOnce reassigns `permissions` and expects the new policy to apply, so
  // the dispatcher must see the member itself rather than a snapshot.
  Dispatcher dispatcher{table, permissions};
  ReplyRecorder recorder;
  std::vector<std::string> ran;
};

TEST_F(DispatcherTest, RunsAnAllowedCommandWithItsArgumentsAndCallingWindow) {
  // focus holds allow-echo only; the handler logs focus as the calling window.
  call("focus", {{"command", "echo"}, {"args", {{"text", "olá"}}}});
  EXPECT_EQ(recorder.answers, std::vector<CommandResult>{Json("olá")});
  EXPECT_EQ(ran, std::vector<std::string>{"focus"});
}

TEST_F(DispatcherTest, RefusesUnknownCommandsAndCommandsOutsideTheWindowsSets) {
  // format_disk is not in the table and gets Unknown command. open_url exists, but focus lacks its
  // grant. No set covers support, so support is denied even echo.
  call("main", {{"command", "format_disk"}, {"args", Json::object()}});
  call("focus", {{"command", "open_url"}, {"args", Json::object()}});
  call("support", {{"command", "echo"}, {"args", {{"text", "x"}}}});
  EXPECT_EQ(recorder.answers, (std::vector<CommandResult>{error("Unknown command"), error("Denied"),
                                                          error("Denied")}));
  EXPECT_TRUE(ran.empty());
}

TEST_F(DispatcherTest, DenyWinsOverAllow) {
  // main gets allow-forget from the main set and deny-forget from lockdown; the deny prevails.
  call("main", {{"command", "forget"}, {"args", Json::object()}});
  EXPECT_EQ(recorder.answers, std::vector<CommandResult>{error("Denied")});
  EXPECT_TRUE(ran.empty());
}

TEST_F(DispatcherTest, PagesOfAnotherOriginGetNoBridge) {
  // Each page fails the origin check: another scheme, a host that merely starts with localhost,
  // userinfo in front of another host, about:blank and an empty URL. From the app page, main would
  // be allowed echo.
  for (auto page : {"https://evil.example/", "tevra://localhost.evil.example/", "tevra://localhost@evil.example/",
                    "about:blank", ""}) {
    call("main", {{"command", "echo"}, {"args", {{"text", "x"}}}}, page);
  }
  EXPECT_EQ(recorder.answers, std::vector<CommandResult>(5, error("Denied")));
  EXPECT_TRUE(ran.empty());
}

TEST_F(DispatcherTest, MalformedMessagesAreAnsweredNotCrashedOn) {
  // Covers non-object messages, a non-string command, missing, array or null args, and a missing
  // command; all get the same answer.
  const std::vector<Json> messages{
      Json::array({"echo"}), Json("echo"), Json(nullptr), Json(42),
      {{"command", 7}, {"args", Json::object()}},
      {{"command", "echo"}},
      {{"command", "echo"}, {"args", Json::array()}},
      {{"command", "echo"}, {"args", nullptr}},
      {{"args", Json::object()}},
  };
  for (const auto& message : messages) call("main", message);
  EXPECT_EQ(recorder.answers, std::vector<CommandResult>(messages.size(), error("Malformed command message")));
  EXPECT_TRUE(ran.empty());
}

TEST_F(DispatcherTest, MistypedArgumentsAreRefusedBeforeTheCommandRuns) {
  call("main", {{"command", "echo"}, {"args", {{"text", 42}}}});
  call("main", {{"command", "echo"}, {"args", {{"text", nullptr}}}});
  // An empty args object yields the Missing message rather than the type message; null counts as a
  // wrong type because text is not nullable.
  call("main", {{"command", "echo"}, {"args", Json::object()}});
  EXPECT_EQ(recorder.answers,
            (std::vector<CommandResult>{error("Invalid argument \"text\": expected a string"),
                                        error("Invalid argument \"text\": expected a string"),
                                        error("Missing argument \"text\"")}));
  EXPECT_TRUE(ran.empty());
}

TEST_F(DispatcherTest, EveryCallIsAnsweredExactlyOnce) {
  call("main", {{"command", "boom"}, {"args", Json::object()}});
  EXPECT_EQ(recorder.answers.back(), error("Command failed"));
  // The policy is replaced so that lockdown's deny-forget no longer blocks main from forget.
  permissions = PermissionPolicy({{"main", {"main"}, {"allow-forget", "allow-twice"}}});
  // forget ran but never answered, and the dispatcher supplies Command failed.
  call("main", {{"command", "forget"}, {"args", Json::object()}});
  EXPECT_EQ(recorder.answers.back(), error("Command failed"));
  // The second resolve is dropped: answers grows by one and holds 1.
  call("main", {{"command", "twice"}, {"args", Json::object()}});
  EXPECT_EQ(recorder.answers.back(), CommandResult(Json(1)));
  EXPECT_EQ(recorder.answers.size(), 3u);
  // twice logs nothing, so only boom and forget appear.
  EXPECT_EQ(ran, (std::vector<std::string>{"boom", "forget"}));
}

// One row of the table-driven argument test: a single spec, the args object, and the expected
// refusal text, or nullopt when the args are accepted.
struct ArgumentsCase {
  std::string name;
  ArgumentSpec spec;
  Json args;
  std::optional<std::string> refusal;
};

class ArgumentCheck : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ArgumentCheck, AcceptsOnlyTheListedType) {
  // check_arguments takes a list of specs, so each case wraps its single spec in braces.
  EXPECT_EQ(check_arguments({GetParam().spec}, GetParam().args), GetParam().refusal);
}

// The third positional spec field makes the argument nullable (an explicit null is accepted), and
// .optional lets the member be absent; neither relaxes the type. An integer as large as
// 1734000000000 passes, 1.5 does not, and members the spec does not name are ignored.
INSTANTIATE_TEST_SUITE_P(
    Types, ArgumentCheck,
    ::testing::Values(
        ArgumentsCase{"string_ok", {"value", ArgumentType::String}, {{"value", ""}}, std::nullopt},
        ArgumentsCase{"string_given_object",
                      {"value", ArgumentType::String},
                      {{"value", {{"a", 1}}}},
                      "Invalid argument \"value\": expected a string"},
        ArgumentsCase{"boolean_ok", {"active", ArgumentType::Boolean}, {{"active", false}}, std::nullopt},
        ArgumentsCase{"boolean_given_number",
                      {"active", ArgumentType::Boolean},
                      {{"active", 1}},
                      "Invalid argument \"active\": expected a boolean"},
        ArgumentsCase{"integer_ok", {"deadline", ArgumentType::Integer}, {{"deadline", 1734000000000}}, std::nullopt},
        ArgumentsCase{"integer_given_fraction",
                      {"deadline", ArgumentType::Integer},
                      {{"deadline", 1.5}},
                      "Invalid argument \"deadline\": expected an integer"},
        ArgumentsCase{"nullable_takes_null",
                      {"deadline", ArgumentType::Integer, true},
                      {{"deadline", nullptr}},
                      std::nullopt},
        ArgumentsCase{"nullable_still_typed",
                      {"deadline", ArgumentType::Integer, true},
                      {{"deadline", "soon"}},
                      "Invalid argument \"deadline\": expected an integer or null"},
        ArgumentsCase{"optional_may_be_left_out",
                      {.name = "ask", .type = ArgumentType::Boolean, .optional = true},
                      Json::object(),
                      std::nullopt},
        ArgumentsCase{"optional_still_typed",
                      {.name = "ask", .type = ArgumentType::Boolean, .optional = true},
                      {{"ask", "yes"}},
                      "Invalid argument \"ask\": expected a boolean"},
        ArgumentsCase{"extra_members_ignored",
                      {"value", ArgumentType::String},
                      {{"value", "x"}, {"other", 1}},
                      std::nullopt}),
    [](const auto& test) { return test.param.name; });

TEST(PermissionNames, UseDashesAndTheServicePrefix) {
  // Names turn underscores into dashes behind allow- or deny-. A command with a service gets the
  // service and a colon in front: open_url with opener becomes opener:allow-open-url.
  CommandSpec host{"read_session", {}, {}, {}};
  CommandSpec shell{"open_url", "opener", {}, {}};
  EXPECT_EQ(allow_permission(host), "allow-read-session");
  EXPECT_EQ(deny_permission(host), "deny-read-session");
  EXPECT_EQ(allow_permission(shell), "opener:allow-open-url");
  EXPECT_EQ(deny_permission(shell), "opener:deny-open-url");
}

// A pool that neither runs work nor reports; registration only needs an instance.
class NoPool : public BlockingPool {
 public:
  void run(std::function<void()>, std::function<void(bool)>) override {}
};

// Every query answers false, every operation fails, and events are never delivered.
class NoWindows : public FocusWindowControl {
 public:
  bool is_open(std::string_view) const override { return false; }
  bool open_focus_widget() override { return false; }
  bool close(std::string_view) override { return false; }
  bool rebuild_main() override { return false; }
  void bring_forward(std::string_view) override {}
  void send_event(std::string_view, std::string_view, const Json&, std::function<void(bool)>) override {}
};

// Every command of the app, registered as the host registers them.
class AppCommands : public ::testing::Test {
 protected:
  // Launchers, services and pools are inert, so only the registered table entries matter to these
  // tests.
  AppCommands() {
    register_open_url_command(table, [](const std::string&, std::function<void(bool)>) {});
    register_notification_commands(table, nullptr, pool);
    register_start_dragging_command(table, [](std::string_view) { return false; });
    register_session_commands(table, [] { return nullptr; }, pool);
    register_restart_command(table, [] { return true; });
    register_schedule_focus_command(table, {});
    register_focus_widget_commands(table, windows);
    register_update_commands(table, updater);
  }
  NoPool pool;
  NoWindows windows;
  testing::FakeHttpsClient https;
  testing::FakeInstaller installer;
  // The updater is built from https, pool and installer, which must therefore be declared above
  // it, because members are initialised in declaration order.
  Updater updater{{}, https, pool, installer, std::chrono::steady_clock::now};
  CommandTable table;
  // The shipped policy under test.
  PermissionPolicy permissions{app_permission_sets()};
};

TEST_F(AppCommands, EveryGrantedPermissionNamesARegisteredCommand) {
  std::set<std::string> known;
  // Both the allow and deny names of each command count as known, so any granted name outside this
  // set refers to no registered command.
  for (const auto& [name, command] : table.commands()) {
    known.insert(allow_permission(command));
    known.insert(deny_permission(command));
  }
  for (const auto& set : permissions.sets()) {
    for (const auto& permission : set.permissions) EXPECT_TRUE(known.count(permission)) << permission;
  }
}

TEST_F(AppCommands, EachWindowIsAllowedItsOwnCommandsOnly) {
  // Only these two commands belong to the focus window. Each other command must be allowed for
  // main but not for focus, and none may be allowed for support.
  const std::set<std::string> focus_commands{"start_dragging", "focus_widget_action"};
  for (const auto& [name, command] : table.commands()) {
    const bool for_focus = focus_commands.count(name) > 0;
    EXPECT_EQ(permissions.allows("main", command), !for_focus) << name;
    EXPECT_EQ(permissions.allows("focus", command), for_focus) << name;
    EXPECT_FALSE(permissions.allows("support", command)) << name;
  }
}

TEST_F(AppCommands, ShellCommandsCarryTheirServicesPermissionNames) {
  // Commands routed through a platform service carry that service's name as their prefix.
  EXPECT_EQ(allow_permission(*table.find("notification_permission")), "notification:allow-notification-permission");
  EXPECT_EQ(allow_permission(*table.find("notify")), "notification:allow-notify");
  EXPECT_EQ(allow_permission(*table.find("start_dragging")), "window:allow-start-dragging");
  EXPECT_EQ(allow_permission(*table.find("update_check")), "updater:allow-update-check");
  EXPECT_EQ(allow_permission(*table.find("update_download_and_install")),
            "updater:allow-update-download-and-install");
  EXPECT_EQ(allow_permission(*table.find("update_close")), "updater:allow-update-close");
}

}  // namespace
}  // namespace tevra
