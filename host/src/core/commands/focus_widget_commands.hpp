#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "core/bridge/command_table.hpp"
#include "core/commands/caller_check.hpp"

namespace tevra {

inline constexpr std::string_view kSetFocusWidget = "set_focus_widget";
inline constexpr std::string_view kFocusWidgetAction = "focus_widget_action";

// What the widget's buttons ask for. The host closes the widget on "hide"
// and hands the other three to the main window's page, uninterpreted.
inline constexpr std::string_view kHideAction = "hide";
inline constexpr std::array<std::string_view, 4> kFocusWidgetActions{"open", "seal", "abort", kHideAction};

// The host event that carries an action to the main window's page.
inline constexpr std::string_view kFocusWidgetActionEvent = "focus-widget:action";

inline constexpr std::string_view kCouldNotCloseFocusWindow = "Could not close the focus window";
inline constexpr std::string_view kCouldNotOpenFocusWindow = "Could not open the focus window";
inline constexpr std::string_view kUnknownAction = "Unknown action";
inline constexpr std::string_view kCouldNotReopen = "Could not reopen tevra";
inline constexpr std::string_view kCouldNotDeliverAction = "Could not deliver the action";

// The window operations behind the focus widget commands, carried out on the
// event loop.
class FocusWindowControl {
 public:
  virtual ~FocusWindowControl() = default;

  virtual bool is_open(std::string_view label) const = 0;
  // Creates the focus widget window; false when it could not be created.
  virtual bool open_focus_widget() = 0;
  // Closes an open window; false when the close could not be requested.
  virtual bool close(std::string_view label) = 0;
  // Creates the main window again; false when it could not be created.
  virtual bool rebuild_main() = 0;
  // Restores the window if minimised, shows it and gives it the input
  // focus; failures are ignored.
  virtual void bring_forward(std::string_view label) = 0;
  // Dispatches a host event into the window's page and reports whether it
  // was delivered.
  virtual void send_event(std::string_view label, std::string_view event, const Json& detail,
                          std::function<void(bool delivered)> done) = 0;
};

// Registers set_focus_widget {active} (main window only) and
// focus_widget_action {action} (focus window only). `windows` must outlive
// the table.
void register_focus_widget_commands(CommandTable& table, FocusWindowControl& windows);

}  // namespace tevra
