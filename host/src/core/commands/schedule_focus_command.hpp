#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/bridge/command_table.hpp"
#include "core/commands/caller_check.hpp"
#include "core/notifications/notification_service.hpp"
#include "core/state/focus_alert.hpp"

namespace tevra {

inline constexpr std::string_view kScheduleFocus = "schedule_focus";
inline constexpr std::string_view kInvalidDeadline = "Invalid deadline";
inline constexpr std::string_view kCouldNotScheduleAlert = "Could not schedule the focus alert";

// How far ahead an alert may be scheduled: 24 hours, in milliseconds.
inline constexpr std::int64_t kLongestAlertDelayMs = 86'400'000;

// The notification sent when a focus session's planned time runs out.
Notification focus_alert_notification();

// What schedule_focus works with, injectable so the rule can be tested
// without waiting: the shared generation counter, the notification
// service, the system clock in milliseconds since 1970-01-01 UTC, and the
// starter of one sleeping thread per alert (false when none could start).
struct FocusAlertSetup {
  std::shared_ptr<FocusAlert> alert;
  std::shared_ptr<NotificationService> notifications;
  std::function<std::int64_t()> now_ms;
  std::function<bool(std::chrono::milliseconds delay, std::function<void()> wake)> start_thread;
};

// Milliseconds since 1970-01-01 UTC by the system clock.
std::int64_t system_now_ms();

// Registers schedule_focus {deadline: integer or null}. From the main window
// every call moves the counter to a new generation, which cancels any
// pending alert; a deadline in the next 24 hours then starts a thread that
// sleeps until it and notifies only if the counter still holds its
// generation. Other windows get "Denied" and leave the counter alone.
void register_schedule_focus_command(CommandTable& table, FocusAlertSetup setup);

}  // namespace tevra
