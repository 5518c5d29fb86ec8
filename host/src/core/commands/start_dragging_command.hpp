#pragma once

#include <functional>
#include <string_view>

#include "core/bridge/command_table.hpp"

namespace tevra {

// The window service's one command: moving a frameless window by dragging.
inline constexpr std::string_view kWindowService = "window";
inline constexpr std::string_view kStartDragging = "start_dragging";
inline constexpr std::string_view kCouldNotStartDragging = "Could not start dragging the window";

// Starts moving the window of that label with the pointer; false when it
// cannot (the window is gone, or no pointer button is held).
using WindowDragStarter = std::function<bool(std::string_view window_label)>;

// Registers start_dragging {}: moves the calling window.
void register_start_dragging_command(CommandTable& table, WindowDragStarter start_drag);

}  // namespace tevra
