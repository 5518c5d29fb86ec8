/*
 * Builds a command's allow and deny permission names and checks them against the permission sets
 * that list the calling window.
 */
#include "core/bridge/permissions.hpp"

#include <algorithm>

namespace tevra {
namespace {

std::string permission(const CommandSpec& command, std::string_view effect) {
  std::string dashed = command.name;
  std::replace(dashed.begin(), dashed.end(), '_', '-');
  std::string prefix = command.service.empty() ? "" : command.service + ":";
  // e.g. service "opener" and name "open_url" give "opener:allow-open-url"; an empty service gives
  // "allow-open-url".
  return prefix + std::string(effect) + "-" + dashed;
}

bool contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::string allow_permission(const CommandSpec& command) { return permission(command, "allow"); }

std::string deny_permission(const CommandSpec& command) { return permission(command, "deny"); }

PermissionPolicy::PermissionPolicy(std::vector<PermissionSet> sets) : sets_(std::move(sets)) {}

bool PermissionPolicy::allows(std::string_view window_label, const CommandSpec& command) const {
  const auto allow = allow_permission(command);
  const auto deny = deny_permission(command);
  bool allowed = false;
  // Every covering set is scanned even after an allow is found, so that a deny in a later set
  // still wins.
  for (const auto& set : sets_) {
    if (!contains(set.windows, window_label)) continue;
    if (contains(set.permissions, deny)) return false;
    allowed = allowed || contains(set.permissions, allow);
  }
  // false when no set lists the window, or none of its sets names the allow permission.
  return allowed;
}

}  // namespace tevra
