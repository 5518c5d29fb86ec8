#include "core/commands/permission_sets.hpp"

#include <string>

#include "core/windows/window_labels.hpp"

namespace tevra {

std::vector<PermissionSet> app_permission_sets() {
  return {
      {"main",
       {std::string(kMainWindow)},
       {
           "opener:allow-open-url",
           "allow-read-session",
           "allow-write-session",
           "allow-delete-session",
           "allow-restart-app",
       }},
      {"focus", {std::string(kFocusWindow)}, {}},
  };
}

}  // namespace tevra
