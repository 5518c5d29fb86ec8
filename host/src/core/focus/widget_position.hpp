#pragma once

#include <optional>

namespace tevra {

// The focus widget's inner size and its distance from the top right corner
// of its monitor, in logical pixels.
inline constexpr int kFocusWidgetWidth = 460;
inline constexpr int kFocusWidgetHeight = 64;
inline constexpr int kFocusWidgetRightMargin = 16;
inline constexpr int kFocusWidgetTopMargin = 12;

// A monitor's origin and width in physical pixels, and its scale factor
// (physical pixels per logical pixel).
struct MonitorArea {
  int x;
  int y;
  int width;
  int scale;
};

// A window's top left corner in logical pixels.
struct WindowPosition {
  int x;
  int y;
  bool operator==(const WindowPosition&) const = default;
};

// Where the widget opens: near the top right corner of the monitor that
// the main window is on, else of the primary monitor; with neither, nothing
// (the window manager places it).
std::optional<WindowPosition> focus_widget_position(const std::optional<MonitorArea>& main_window_monitor,
                                                    const std::optional<MonitorArea>& primary_monitor);

}  // namespace tevra
