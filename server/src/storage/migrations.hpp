#pragma once
// Versioned schema changes. Each migration runs once, in its own
// transaction together with the record of its version, so a failing one
// leaves the database exactly as it was.

#include <span>

#include "storage/sqlite.hpp"

namespace tevra::storage {

struct Migration {
  int version;      // strictly increasing, starting at 1
  const char* sql;  // constant schema text
};

// Applies, in order, every migration newer than the database's version.
// Running it again on an up-to-date database changes nothing.
void apply_migrations(Connection& connection, std::span<const Migration> migrations);

// The newest version applied, 0 for a new database.
int schema_version(Connection& connection);

}  // namespace tevra::storage
