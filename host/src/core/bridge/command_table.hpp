#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/bridge/command.hpp"

namespace tevra {

// Every command the bridge can dispatch, by name.
class CommandTable {
 public:
  // Throws std::logic_error when the name is already taken.
  void add(CommandSpec command);

  const CommandSpec* find(std::string_view name) const;

  const std::map<std::string, CommandSpec, std::less<>>& commands() const { return commands_; }

 private:
  std::map<std::string, CommandSpec, std::less<>> commands_;
};

}  // namespace tevra
