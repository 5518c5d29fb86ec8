#pragma once

#include <vector>

#include "core/bridge/permissions.hpp"

namespace tevra {

// The permission sets of the app's windows: "main" for the main window,
// "focus" for the focus widget window.
std::vector<PermissionSet> app_permission_sets();

}  // namespace tevra
