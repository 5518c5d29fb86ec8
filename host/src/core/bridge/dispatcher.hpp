#pragma once

#include <string>

#include "core/bridge/command.hpp"
#include "core/bridge/command_table.hpp"
#include "core/bridge/permissions.hpp"

namespace tevra {

// Who sent a bridge message: the label of the window whose web view received
// it and the URL of the page shown in that web view.
struct Caller {
  std::string window_label;
  std::string page_url;
};

// Runs one bridge message {command: string, args: object} through the
// checks, in this order, and then the command:
//   1. the page is the app's own origin,
//   2. the message has the right shape,
//   3. the command exists,
//   4. a permission set covering the window allows it (deny wins),
//   5. the arguments have their listed types.
// A refusal answers a fixed text before any command code runs; an exception
// escaping a command answers "Command failed".
class Dispatcher {
 public:
  Dispatcher(const CommandTable& commands, const PermissionPolicy& permissions);

  void dispatch(const Caller& caller, const Json& message, Reply reply) const;

 private:
  const CommandTable& commands_;
  const PermissionPolicy& permissions_;
};

}  // namespace tevra
