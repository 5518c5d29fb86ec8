#pragma once

#include "core/notifications/notification_service.hpp"

namespace tevra {

// The freedesktop notification service (org.freedesktop.Notifications) on
// the session bus, through GDBus, as the application "tevra". Every call
// blocks, bounded by kCallTimeoutMs.
class FreedesktopNotifications : public NotificationService {
 public:
  static constexpr int kCallTimeoutMs = 5000;

  bool reachable() override;
  bool send(const Notification& notification) override;
};

}  // namespace tevra
