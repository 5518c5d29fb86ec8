#pragma once
// The user's university learning environment (Brightspace): the session
// cookie they paste, kept sealed, and whether it still works.

#include <string>

#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::brightspace {

struct BrightspaceSettings {
  std::string origin;         // the environment's address; empty: none configured
  std::string database_path;  // the server's key file sits beside it
};

// GET /brightspace/status, POST and DELETE /brightspace/session.
void add_brightspace_routes(http::Router& router, storage::Database& database,
                            const BrightspaceSettings& settings);

}  // namespace tevra::brightspace
