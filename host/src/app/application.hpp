#pragma once

#include "app/process_restart.hpp"

namespace tevra {

inline constexpr const char* kAutomationSwitch = "--automation";

// Starts the host and runs its event loop until the last window closes or a
// restart is requested. Returns the process's exit status; on a start-up
// failure prints "Could not start tevra" and returns non-zero.
int run_application(int argc, char** argv, ProcessRestart& restart);

}  // namespace tevra
