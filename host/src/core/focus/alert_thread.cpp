/*
 * Starts one detached sleeping thread per alert and reports a failed thread start as false instead
 * of an exception.
 */
#include "core/focus/alert_thread.hpp"

#include <system_error>
#include <thread>

namespace tevra {

bool start_alert_thread(std::chrono::milliseconds delay, std::function<void()> wake) {
  try {
    std::thread([delay, wake = std::move(wake)] {
      std::this_thread::sleep_for(delay);
      wake();
    }).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace tevra
