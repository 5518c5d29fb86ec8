#pragma once
// A project as its page reads it: the summary with level and progress, its
// tasks joined with their board cards, goals and the latest entries.

#include <string_view>

#include <nlohmann/json.hpp>

#include "projects/projects.hpp"
#include "storage/sqlite.hpp"

namespace tevra::projects {

// Entries beyond these are left out of the detail.
inline constexpr int kRecentEntryCount = 50;

nlohmann::json project_detail_json(storage::Connection& connection, std::string_view user_id,
                                   const Project& project);

}  // namespace tevra::projects
