#pragma once

#include <array>
#include <string_view>

namespace tevra {

// Windows are created and found by label; a label is unique among open windows.
inline constexpr std::string_view kMainWindow = "main";
inline constexpr std::string_view kFocusWindow = "focus";

inline constexpr std::array<std::string_view, 2> kWindowLabels{kMainWindow, kFocusWindow};

}  // namespace tevra
