#pragma once

#include <string>

namespace tevra {

struct Notification {
  std::string title;
  std::string body;
};

// The desktop's notification service. Every call blocks: run it on a
// worker or a thread of its own, never on the event loop.
class NotificationService {
 public:
  virtual ~NotificationService() = default;

  // True when the service answers.
  virtual bool reachable() = 0;
  // True when the service took the notification.
  virtual bool send(const Notification& notification) = 0;
};

}  // namespace tevra
