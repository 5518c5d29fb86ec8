#pragma once

#include <memory>
#include <string_view>

#include "core/bridge/command_table.hpp"
#include "core/notifications/notification_service.hpp"
#include "core/tasks/blocking_pool.hpp"

namespace tevra {

// The notification service and its commands.
inline constexpr std::string_view kNotificationService = "notification";
inline constexpr std::string_view kNotificationPermission = "notification_permission";
inline constexpr std::string_view kNotify = "notify";

inline constexpr std::string_view kPermissionGranted = "granted";
inline constexpr std::string_view kPermissionDenied = "denied";
inline constexpr std::string_view kCouldNotNotify = "Could not send the notification";

// Registers the shell commands
//   notification_permission {ask?: boolean} -> "granted" | "denied"
//   notify {title, body} -> null
// Each talks to `service` on `pool`. `pool` must outlive the table.
void register_notification_commands(CommandTable& table, std::shared_ptr<NotificationService> service,
                                    BlockingPool& pool);

}  // namespace tevra
