/*
 * Implements the two focus widget commands on top of a FocusWindowControl. Each command first
 * checks which window is calling, then changes windows; the action command passes any action other
 * than "hide" on to the main window's page as a host event and answers only once delivery is
 * reported.
 */
#include "core/commands/focus_widget_commands.hpp"

#include <algorithm>
#include <string>

#include "core/windows/window_labels.hpp"

namespace tevra {
namespace {

void set_focus_widget(const CommandCall& call, const Reply& reply, FocusWindowControl& windows) {
  if (call.window_label != kMainWindow) return reply.reject(std::string(kDenied));
  // at() cannot throw here, since the dispatcher has already checked that "active" is a boolean.
  const bool active = call.args.at("active").get<bool>();
  const bool open = windows.is_open(kFocusWindow);
  // An open widget stays where the user put it.
  if (active && !open && !windows.open_focus_widget()) return reply.reject(std::string(kCouldNotOpenFocusWindow));
  // Asking for the state the widget is already in, open or closed, does nothing and still resolves
  // null.
  if (!active && open && !windows.close(kFocusWindow)) return reply.reject(std::string(kCouldNotCloseFocusWindow));
  reply.resolve(nullptr);
}

void focus_widget_action(const CommandCall& call, const Reply& reply, FocusWindowControl& windows) {
  if (call.window_label != kFocusWindow) return reply.reject(std::string(kDenied));
  const auto& action = call.args.at("action").get_ref<const std::string&>();
  if (std::find(kFocusWidgetActions.begin(), kFocusWidgetActions.end(), action) == kFocusWidgetActions.end()) {
    return reply.reject(std::string(kUnknownAction));
  }

  if (action == kHideAction) {
    // Closes the caller itself, which the check above makes the focus window.
    if (!windows.close(call.window_label)) return reply.reject(std::string(kCouldNotCloseFocusWindow));
    return reply.resolve(nullptr);
  }

  // The main window may have been closed while the widget stayed open, so it is rebuilt before the
  // action is forwarded.
  if (!windows.is_open(kMainWindow) && !windows.rebuild_main()) return reply.reject(std::string(kCouldNotReopen));
  windows.bring_forward(kMainWindow);
  // `reply` is copied into the callback, so the page's answer waits for delivery; if the callback
  // is dropped without running, the Reply answers "Command failed".
  windows.send_event(kMainWindow, kFocusWidgetActionEvent, Json(action), [reply](bool delivered) {
    if (delivered) return reply.resolve(nullptr);
    reply.reject(std::string(kCouldNotDeliverAction));
  });
}

}  // namespace

void register_focus_widget_commands(CommandTable& table, FocusWindowControl& windows) {
  // The service is left empty, making these host commands with permissions such as
  // "allow-set-focus-widget".
  table.add({std::string(kSetFocusWidget),
             {},
             {{"active", ArgumentType::Boolean}},
             [&windows](const CommandCall& call, Reply reply) { set_focus_widget(call, reply, windows); }});
  table.add({std::string(kFocusWidgetAction),
             {},
             {{"action", ArgumentType::String}},
             [&windows](const CommandCall& call, Reply reply) { focus_widget_action(call, reply, windows); }});
}

}  // namespace tevra
