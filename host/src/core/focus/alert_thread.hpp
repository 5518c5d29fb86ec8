#pragma once

#include <chrono>
#include <functional>

namespace tevra {

// Starts a detached thread that sleeps for `delay` in one sleep and then
// runs `wake` (which must not throw). False when no thread could be started.
bool start_alert_thread(std::chrono::milliseconds delay, std::function<void()> wake);

}  // namespace tevra
