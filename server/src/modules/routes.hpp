#pragma once

#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::modules {

// GET /modules: {"modules": {"study": bool, "projects": bool}} for the caller.
void add_module_routes(http::Router& router, storage::Database& database);

}  // namespace tevra::modules
