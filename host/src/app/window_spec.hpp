#pragma once

#include <string_view>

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
};

// Decorated, resizable, shown and focused; placed by the window manager.
inline constexpr WindowSpec kMainWindowSpec{kMainWindow, "tevra", 1280, 860, 360, 600};

}  // namespace tevra
