#pragma once

#include <string_view>

#include "core/focus/focus_session.hpp"
#include "core/focus/widget_position.hpp"
#include "core/windows/window_labels.hpp"

namespace tevra {

// How a window of a given label is made. Sizes are inner (content) sizes in
// logical pixels.
struct WindowSpec {
  std::string_view label;
  std::string_view title;
  int width;
  int height;
  int min_width;
  int min_height;
  bool decorated = true;
  bool resizable = true;
  bool minimisable_and_maximisable = true;
  bool transparent = false;  // the window and the web view's background
  bool always_on_top = false;
  bool on_all_workspaces = false;
  bool in_taskbar = true;  // also in the pager
  bool focused_when_created = true;
};

// Decorated, resizable, shown and focused; placed by the window manager.
inline constexpr WindowSpec kMainWindowSpec{
    .label = kMainWindow, .title = "tevra", .width = 1280, .height = 860, .min_width = 360, .min_height = 600};

// The focus widget: a small frameless, see-through strip that stays above
// other windows on every workspace, out of the taskbar, and does not take
// the input focus from what the user is doing when it appears.
inline constexpr WindowSpec kFocusWindowSpec{
    .label = kFocusWindow,
    .title = kFocusSessionTitle,
    .width = kFocusWidgetWidth,
    .height = kFocusWidgetHeight,
    .min_width = kFocusWidgetWidth,
    .min_height = kFocusWidgetHeight,
    .decorated = false,
    .resizable = false,
    .minimisable_and_maximisable = false,
    .transparent = true,
    .always_on_top = true,
    .on_all_workspaces = true,
    .in_taskbar = false,
    .focused_when_created = false,
};

}  // namespace tevra
