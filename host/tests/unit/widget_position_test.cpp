/*
 * Checks where the focus widget goes: near the top right of the main window's monitor, in logical
 * pixels, falling back to the primary monitor and then to the window manager.
 */
#include <gtest/gtest.h>

#include "core/focus/widget_position.hpp"

namespace tevra {
namespace {

TEST(FocusWidgetPosition, SitsSixteenPixelsFromTheRightAndTwelveFromTheTopOfTheMainWindowsMonitor) {
  // A HiDPI monitor right of a 1920 px one: (1920 + 2560) / 2 - 460 - 16.
  const MonitorArea hidpi{1920, 0, 2560, 2};
  const MonitorArea primary{0, 0, 1920, 1};
  EXPECT_EQ(focus_widget_position(hidpi, primary), (WindowPosition{1764, 12}));
}

TEST(FocusWidgetPosition, ScalesTheMonitorsTopEdgeToo) {
  const MonitorArea below{0, 2160, 3840, 2};
  // A 3840-wide monitor at scale 2 gives right edge 1920 and top 2160 / 2 = 1080. The widget sits
  // 476 = 460 + 16 in from that edge and 12 down.
  EXPECT_EQ(focus_widget_position(below, std::nullopt), (WindowPosition{1920 - 476, 1080 + 12}));
}

TEST(FocusWidgetPosition, FallsBackToThePrimaryMonitorThenToTheWindowManager) {
  const MonitorArea primary{0, 0, 1400, 1};
  // 1400 - 476 = 924. With no monitor known there is no position, which leaves placement to the
  // window manager.
  EXPECT_EQ(focus_widget_position(std::nullopt, primary), (WindowPosition{924, 12}));
  EXPECT_EQ(focus_widget_position(std::nullopt, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace tevra
