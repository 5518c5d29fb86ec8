#pragma once

#include <string_view>

namespace tevra {

// Host commands check the calling window themselves, in addition to the
// permission sets, and answer this to a window that may not use them.
inline constexpr std::string_view kDenied = "Denied";

}  // namespace tevra
