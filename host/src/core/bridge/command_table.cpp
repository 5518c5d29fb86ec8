/*
 * Stores commands by name in a map with a transparent comparator.
 */
#include "core/bridge/command_table.hpp"

#include <stdexcept>

namespace tevra {

void CommandTable::add(CommandSpec command) {
  // Copied first because `command` is moved into the map, and the name is still needed for the
  // error.
  auto name = command.name;
  if (!commands_.emplace(name, std::move(command)).second) {
    throw std::logic_error("command registered twice: " + name);
  }
}

const CommandSpec* CommandTable::find(std::string_view name) const {
  // std::less<> lets the string_view be looked up without building a std::string.
  auto match = commands_.find(name);
  return match == commands_.end() ? nullptr : &match->second;
}

}  // namespace tevra
