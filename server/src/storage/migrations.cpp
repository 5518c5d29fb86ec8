/*
 * Brings a database's schema up to date. Each migration whose version is above the highest one
 * recorded in schema_version runs in its own transaction, and its version is recorded in that same
 * transaction.
 */
#include "storage/migrations.hpp"

#include <stdexcept>
#include <string>

namespace tevra::storage {

namespace {

void create_version_table(Connection& connection) {
  connection.execute_script(
      "CREATE TABLE IF NOT EXISTS schema_version ("
      "  version INTEGER PRIMARY KEY,"
      "  applied_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))"
      ")");
}

// Starting from 0 means versions must be 1 or more. For example, 1, 2, 2 throws "2 comes after 2"
// before any migration runs.
void require_increasing(std::span<const Migration> migrations) {
  int previous = 0;
  for (const Migration& migration : migrations) {
    if (migration.version <= previous) {
      throw std::logic_error("migration versions must increase; " +
                             std::to_string(migration.version) + " comes after " +
                             std::to_string(previous));
    }
    previous = migration.version;
  }
}

}  // namespace

// The version table is created first, so a fresh file reads as version 0.
int schema_version(Connection& connection) {
  create_version_table(connection);
  Statement query = connection.prepare("SELECT COALESCE(MAX(version), 0) FROM schema_version");
  query.step();
  return static_cast<int>(query.column_int(0));
}

void apply_migrations(Connection& connection, std::span<const Migration> migrations) {
  require_increasing(migrations);
  for (const Migration& migration : migrations) {
    Transaction transaction(connection);
    // Read inside the write transaction: another process migrating the same
    // file at the same moment waits instead of applying a step twice.
    if (migration.version <= schema_version(connection)) continue;
    connection.execute_script(migration.sql);
    // The version is recorded in the same transaction as the script, so it is committed only when
    // the whole step commits.
    connection.prepare("INSERT INTO schema_version (version) VALUES (?)")
        .bind_all(migration.version)
        .run();
    transaction.commit();
  }
}

}  // namespace tevra::storage
