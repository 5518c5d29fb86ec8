/*
 * Runs the gate checks in a fixed order, each answering through `reply` and returning at once,
 * before the command's handler is called.
 */
#include "core/bridge/dispatcher.hpp"

#include "core/bridge/arguments.hpp"
#include "core/bridge/bridge_errors.hpp"
#include "core/config/origin.hpp"

namespace tevra {

Dispatcher::Dispatcher(const CommandTable& commands, const PermissionPolicy& permissions)
    : commands_(commands), permissions_(permissions) {}

void Dispatcher::dispatch(const Caller& caller, const Json& message, Reply reply) const {
  // The origin is checked first, so a foreign page is told "Denied" even for malformed or unknown
  // commands and learns nothing about the table.
  if (!is_app_origin_url(caller.page_url)) return reply.reject(std::string(kCommandNotAllowed));

  if (!message.is_object()) return reply.reject(std::string(kMalformedMessage));
  auto name = message.find("command");
  auto args = message.find("args");
  if (name == message.end() || !name->is_string() || args == message.end() || !args->is_object()) {
    return reply.reject(std::string(kMalformedMessage));
  }

  // get_ref is only reached after is_string has been checked above.
  const auto* command = commands_.find(name->get_ref<const std::string&>());
  if (!command) return reply.reject(std::string(kUnknownCommand));
  if (!permissions_.allows(caller.window_label, *command)) return reply.reject(std::string(kCommandNotAllowed));
  if (auto refusal = check_arguments(command->arguments, *args)) return reply.reject(*refusal);

  try {
    // The handler gets its own copy of `reply` and may keep it to answer later, after dispatch
    // returns.
    command->handler(CommandCall{caller.window_label, *args}, reply);
  } catch (...) {
    // If the handler had already answered before throwing, this rejection is dropped, because the
    // first answer wins.
    reply.reject(std::string(kCommandFailed));
  }
}

}  // namespace tevra
