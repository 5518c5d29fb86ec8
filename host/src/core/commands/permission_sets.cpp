/*
 * Lists the two permission sets the host grants, each tying one window label to the permission
 * names that window's calls may use.
 */
#include "core/commands/permission_sets.hpp"

#include <string>

#include "core/windows/window_labels.hpp"

namespace tevra {

std::vector<PermissionSet> app_permission_sets() {
  // The main window gets opener, notification, updater, session, restart and focus scheduling
  // permissions; the focus window gets only dragging and its widget action.
  return {
      {"main",
       {std::string(kMainWindow)},
       {
           "opener:allow-open-url",
           "notification:allow-notification-permission",
           "notification:allow-notify",
           "updater:allow-update-check",
           "updater:allow-update-download-and-install",
           "updater:allow-update-close",
           "allow-read-session",
           "allow-write-session",
           "allow-delete-session",
           "allow-restart-app",
           "allow-schedule-focus",
           "allow-set-focus-widget",
       }},
      {"focus",
       {std::string(kFocusWindow)},
       {
           "window:allow-start-dragging",
           "allow-focus-widget-action",
       }},
  };
}

}  // namespace tevra
