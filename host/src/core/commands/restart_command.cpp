/*
 * Registers restart_app, which only the main window may call.
 */
#include "core/commands/restart_command.hpp"

#include <string>

#include "core/windows/window_labels.hpp"

namespace tevra {

void register_restart_command(CommandTable& table, RestartRequest request_restart) {
  table.add({std::string(kRestartApp), {}, {}, [request_restart](const CommandCall& call, Reply reply) {
               if (call.window_label != kMainWindow) return reply.reject(std::string(kDenied));
               if (!request_restart()) return reply.reject(std::string(kCouldNotRestart));
               // On success the call is abandoned rather than resolved, because the process is
               // ending and no answer is expected.
               reply.abandon();
             }});
}

}  // namespace tevra
