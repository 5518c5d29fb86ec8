/*
 * Thin wrapper over the SQLite C API. Connection owns the handle and prepares Statements; a
 * Statement binds parameters, steps through rows and reads columns, checking indexes first. Every
 * failure becomes a SqliteError carrying SQLite's extended code and message. Transaction takes the
 * write lock with BEGIN IMMEDIATE and rolls back in its destructor unless commit succeeded.
 */
#include "storage/sqlite.hpp"

namespace tevra::storage {

namespace {

// The handle's extended code and message are used only when they share result's primary code in
// the low byte; otherwise they belong to an earlier call. Example: result 19 (SQLITE_CONSTRAINT)
// and handle code 2067 (SQLITE_CONSTRAINT_UNIQUE), where 2067 & 0xff is 19, so 2067 is kept.
SqliteError error_from(sqlite3* db, int result) {
  int extended = result;
  std::string message = sqlite3_errstr(result);
  if (db != nullptr && (sqlite3_extended_errcode(db) & 0xff) == (result & 0xff)) {
    extended = sqlite3_extended_errcode(db);
    message += ": ";
    message += sqlite3_errmsg(db);
  }
  return SqliteError(extended, message);
}

[[noreturn]] void fail(sqlite3* db, int result) { throw error_from(db, result); }

}  // namespace

SqliteError::SqliteError(int extended_code, const std::string& message)
    : std::runtime_error("sqlite: " + message), extended_code_(extended_code) {}

// Primary-key and unique conflicts both count, so a duplicate key of either kind reads the same to
// callers.
bool SqliteError::is_unique_violation() const noexcept {
  return extended_code_ == SQLITE_CONSTRAINT_UNIQUE ||
         extended_code_ == SQLITE_CONSTRAINT_PRIMARYKEY;
}

Statement::Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

// SQLITE_RANGE means the index names no parameter; it is reported with that index, not the
// handle's message.
void Statement::check_bind(int result, int index) {
  if (result == SQLITE_RANGE) {
    throw SqliteError(SQLITE_RANGE, "no parameter " + std::to_string(index) + " in statement");
  }
  if (result != SQLITE_OK) fail(db_, result);
}

Statement& Statement::bind_int64(int index, std::int64_t value) {
  check_bind(sqlite3_bind_int64(statement_.get(), index, value), index);
  return *this;
}

Statement& Statement::bind(int index, double value) {
  check_bind(sqlite3_bind_double(statement_.get(), index, value), index);
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the viewed text may end before step runs.
Statement& Statement::bind(int index, std::string_view text) {
  check_bind(sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(),
                                 SQLITE_TRANSIENT, SQLITE_UTF8),
             index);
  return *this;
}

Statement& Statement::bind(int index, std::span<const unsigned char> blob) {
  check_bind(
      sqlite3_bind_blob64(statement_.get(), index, blob.data(), blob.size(), SQLITE_TRANSIENT),
      index);
  return *this;
}

Statement& Statement::bind(int index, Null) {
  check_bind(sqlite3_bind_null(statement_.get(), index), index);
  return *this;
}

void Statement::require_parameter_count(int count) const {
  int expected = sqlite3_bind_parameter_count(statement_.get());
  if (count != expected) {
    throw SqliteError(SQLITE_RANGE, "statement takes " + std::to_string(expected) +
                                        " parameters, " + std::to_string(count) + " given");
  }
}

// The error is built before the reset, which could change the handle's error state; the reset
// leaves the statement ready to run again.
bool Statement::step() {
  int result = sqlite3_step(statement_.get());
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  SqliteError error = error_from(db_, result);
  sqlite3_reset(statement_.get());
  throw error;
}

void Statement::run() {
  while (step()) {
  }
}

void Statement::reset() {
  // The result of sqlite3_reset repeats the last step's error, already reported.
  sqlite3_reset(statement_.get());
}

void Statement::check_column(int column) const {
  if (column < 0 || column >= sqlite3_column_count(statement_.get())) {
    throw SqliteError(SQLITE_RANGE, "no column " + std::to_string(column) + " in result");
  }
}

bool Statement::column_is_null(int column) const {
  check_column(column);
  return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

std::int64_t Statement::column_int(int column) const {
  check_column(column);
  return sqlite3_column_int64(statement_.get(), column);
}

double Statement::column_double(int column) const {
  check_column(column);
  return sqlite3_column_double(statement_.get(), column);
}

std::string Statement::column_text(int column) const {
  check_column(column);
  const auto* text = sqlite3_column_text(statement_.get(), column);
  int size = sqlite3_column_bytes(statement_.get(), column);
  // A NULL column reads as an empty string; only column_is_null tells the two apart.
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), size);
}

Blob Statement::column_blob(int column) const {
  check_column(column);
  const auto* data =
      static_cast<const unsigned char*>(sqlite3_column_blob(statement_.get(), column));
  int size = sqlite3_column_bytes(statement_.get(), column);
  return data == nullptr ? Blob() : Blob(data, data + size);
}

Connection::Connection(const std::string& path) {
  sqlite3* handle = nullptr;
  int result =
      sqlite3_open_v2(path.c_str(), &handle,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(handle);  // a handle comes back even on failure and must be closed
  if (result != SQLITE_OK) fail(handle, result);
  // With extended codes on, results carry values such as SQLITE_CONSTRAINT_UNIQUE that
  // is_unique_violation compares.
  sqlite3_extended_result_codes(handle, 1);
}

Statement Connection::prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  int result =
      sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  if (result != SQLITE_OK) fail(db_.get(), result);
  // SQL holding only whitespace or comments prepares successfully but yields no statement.
  if (statement == nullptr) throw SqliteError(SQLITE_MISUSE, "empty statement");
  return Statement(db_.get(), statement);
}

// sqlite3_exec runs every statement in the text in turn; its error message is allocated by SQLite
// and must be freed with sqlite3_free.
void Connection::execute_script(const char* sql) {
  char* error = nullptr;
  int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error);
  if (result != SQLITE_OK) {
    std::string message = error != nullptr ? error : sqlite3_errstr(result);
    sqlite3_free(error);
    throw SqliteError(sqlite3_extended_errcode(db_.get()), message);
  }
}

void Connection::set_busy_timeout(int milliseconds) {
  int result = sqlite3_busy_timeout(db_.get(), milliseconds);
  if (result != SQLITE_OK) fail(db_.get(), result);
}

// IMMEDIATE takes the write lock at once, so a busy database fails here rather than at the first
// write.
Transaction::Transaction(Connection& connection) : connection_(connection) {
  connection_.execute_script("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (finished_) return;
  try {
    connection_.execute_script("ROLLBACK");
  } catch (const SqliteError&) {
    // SQLite may already have rolled back on its own (for example after a
    // full disk); there is nothing left to undo.
  }
}

// finished_ is set only after COMMIT succeeds, so a failed commit still gets the destructor's
// rollback.
void Transaction::commit() {
  connection_.execute_script("COMMIT");
  finished_ = true;
}

}  // namespace tevra::storage
