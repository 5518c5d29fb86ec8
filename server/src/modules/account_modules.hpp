#pragma once
// The optional modules an account has. Both are on for a new account; the
// admin console switches them per account.

#include <string_view>

#include "storage/sqlite.hpp"

namespace tevra::modules {

inline constexpr std::string_view kStudy = "study";
inline constexpr std::string_view kProjects = "projects";

struct ModuleSwitches {
  bool study;
  bool projects;
};

ModuleSwitches load_module_switches(storage::Connection& connection, std::string_view user_id);

}  // namespace tevra::modules
