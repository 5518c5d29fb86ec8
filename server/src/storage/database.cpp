#include "storage/database.hpp"

#include "storage/migrations.hpp"
#include "storage/schema.hpp"

namespace tevra::storage {

namespace {

// How long a statement waits for another process holding the write lock
// (for example `tevra-server make-staff` run beside the server).
constexpr int kBusyTimeoutMs = 5000;

}  // namespace

Database::Database(const std::string& path) : connection_(path) {
  connection_.set_busy_timeout(kBusyTimeoutMs);
  connection_.execute_script(
      "PRAGMA journal_mode = WAL;"
      "PRAGMA synchronous = NORMAL;"
      "PRAGMA foreign_keys = ON;");
  apply_migrations(connection_, server_migrations());
}

}  // namespace tevra::storage
