/*
 * Registers start_dragging, which drags whichever window made the call, identified by its label,
 * and rejects when the starter returns false.
 */
#include "core/commands/start_dragging_command.hpp"

#include <string>

namespace tevra {

void register_start_dragging_command(CommandTable& table, WindowDragStarter start_drag) {
  table.add({std::string(kStartDragging), std::string(kWindowService), {},
             [start_drag](const CommandCall& call, Reply reply) {
               if (!start_drag(call.window_label)) return reply.reject(std::string(kCouldNotStartDragging));
               reply.resolve(nullptr);
             }});
}

}  // namespace tevra
