/*
 * Computes the focus widget's logical top-left position from a monitor's physical area.
 */
#include "core/focus/widget_position.hpp"

#include <cmath>

namespace tevra {
namespace {

WindowPosition top_right_of(const MonitorArea& monitor) {
  // A zero or negative scale is treated as 1.
  const double scale = monitor.scale > 0 ? monitor.scale : 1;
  // Example: x 0, width 3840 and scale 2 give a right edge of 1920 and an x of 1920 - 460 - 16 =
  // 1444; y 0 gives 12.
  const double right_edge = (monitor.x + monitor.width) / scale;
  return {static_cast<int>(std::lround(right_edge - kFocusWidgetWidth - kFocusWidgetRightMargin)),
          static_cast<int>(std::lround(monitor.y / scale + kFocusWidgetTopMargin))};
}

}  // namespace

std::optional<WindowPosition> focus_widget_position(const std::optional<MonitorArea>& main_window_monitor,
                                                    const std::optional<MonitorArea>& primary_monitor) {
  if (main_window_monitor) return top_right_of(*main_window_monitor);
  if (primary_monitor) return top_right_of(*primary_monitor);
  return std::nullopt;
}

}  // namespace tevra
