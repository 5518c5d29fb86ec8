#pragma once

#include <functional>
#include <string_view>

#include "core/bridge/command_table.hpp"
#include "core/commands/caller_check.hpp"

namespace tevra {

inline constexpr std::string_view kRestartApp = "restart_app";
inline constexpr std::string_view kCouldNotRestart = "Could not restart tevra";

// Starts ending the process so that it starts again; false when the
// executable cannot be started again.
using RestartRequest = std::function<bool()>;

// Registers restart_app: from the main window the host restarts and the
// caller gets no answer; from any other window "Denied".
void register_restart_command(CommandTable& table, RestartRequest request_restart);

}  // namespace tevra
