#pragma once

#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::admin {

// GET /admin/access: {"capabilities": [...]} of the caller; empty for a
// normal account.
void add_admin_routes(http::Router& router, storage::Database& database);

}  // namespace tevra::admin
