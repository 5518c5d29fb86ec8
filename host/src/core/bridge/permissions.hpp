#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/bridge/command.hpp"

namespace tevra {

// Permission names of a command: host commands "allow-read-session" /
// "deny-read-session"; shell commands "opener:allow-open-url" /
// "opener:deny-open-url".
std::string allow_permission(const CommandSpec& command);
std::string deny_permission(const CommandSpec& command);

// A named set of permissions granted to the windows it lists.
struct PermissionSet {
  std::string name;
  std::vector<std::string> windows;
  std::vector<std::string> permissions;
};

// Decides whether a window may call a command: some set covering the window
// must allow it and no set covering the window may deny it.
class PermissionPolicy {
 public:
  explicit PermissionPolicy(std::vector<PermissionSet> sets);

  bool allows(std::string_view window_label, const CommandSpec& command) const;

  const std::vector<PermissionSet>& sets() const { return sets_; }

 private:
  std::vector<PermissionSet> sets_;
};

}  // namespace tevra
