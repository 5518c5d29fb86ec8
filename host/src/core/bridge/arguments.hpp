#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/bridge/command.hpp"

namespace tevra {

// Checks a call's argument object against a command's argument list.
// Returns the refusal text for the first missing or mistyped argument, or
// nothing when every listed argument is present with its type (optional ones
// may be absent). Members that the list does not name are ignored.
std::optional<std::string> check_arguments(const std::vector<ArgumentSpec>& specs, const Json& args);

}  // namespace tevra
