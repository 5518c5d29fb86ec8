#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tevra {

// Starts a program (argv[0] is its path) and reports on the event loop how
// it ended: its exit status, 128 + the signal number when a signal ended
// it, or nothing when it could not be started.
void run_program(const std::vector<std::string>& argv, std::function<void(std::optional<int> exit_status)> done);

}  // namespace tevra
