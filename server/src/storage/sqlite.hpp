#pragma once
// A small RAII layer over the SQLite C API. Every value reaches SQL through a
// bound parameter; the only text executed as it stands is constant schema
// text written in this repository.

#include <sqlite3.h>

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tevra::storage {

// A failed SQLite call. Carries SQLite's extended result code so callers can
// tell, for example, a uniqueness violation from a real fault.
class SqliteError : public std::runtime_error {
public:
  SqliteError(int extended_code, const std::string& message);

  int code() const noexcept { return extended_code_ & 0xff; }  // primary code
  int extended_code() const noexcept { return extended_code_; }
  bool is_unique_violation() const noexcept;

private:
  int extended_code_;
};

using Blob = std::vector<unsigned char>;

struct Null {};

// One prepared statement. Owns its handle; finalizes it when destroyed.
// Parameter indexes start at 1 as in SQLite; column indexes start at 0.
class Statement {
public:
  Statement(Statement&&) noexcept = default;
  Statement& operator=(Statement&&) noexcept = default;

  template <std::integral Integer>
  Statement& bind(int index, Integer value) {
    return bind_int64(index, static_cast<std::int64_t>(value));
  }
  Statement& bind(int index, double value);
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, std::span<const unsigned char> blob);
  Statement& bind(int index, Null);

  // Binds the values to parameters 1..N in order; N must be the statement's
  // parameter count, so a value left out or one too many is an error.
  template <typename... Values>
  Statement& bind_all(const Values&... values) {
    require_parameter_count(static_cast<int>(sizeof...(Values)));
    int index = 0;
    (bind(++index, values), ...);
    return *this;
  }

  // Advances to the next row: true when a row is ready, false when done.
  bool step();
  // Runs a statement that returns no rows to completion.
  void run();
  // Makes the statement ready to run again; bindings are kept.
  void reset();

  bool column_is_null(int column) const;
  std::int64_t column_int(int column) const;
  double column_double(int column) const;
  std::string column_text(int column) const;
  Blob column_blob(int column) const;

private:
  friend class Connection;
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
  };

  Statement(sqlite3* db, sqlite3_stmt* statement);

  Statement& bind_int64(int index, std::int64_t value);
  void check_bind(int result, int index);
  void check_column(int column) const;
  void require_parameter_count(int count) const;

  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

// One database connection. Not safe to share between threads; storage::Database
// guards the server's connection with a mutex.
class Connection {
public:
  // Opens (creating if needed) the database at path; ":memory:" gives a
  // private in-memory database.
  explicit Connection(const std::string& path);

  Statement prepare(std::string_view sql);
  // Runs constant SQL text with no values in it (schema, pragmas).
  void execute_script(const char* sql);
  void set_busy_timeout(int milliseconds);

private:
  struct Closer {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
  };
  std::unique_ptr<sqlite3, Closer> db_;
};

// A write transaction that rolls back when it goes out of scope uncommitted,
// so an exception anywhere in between leaves nothing stored half-way. It
// takes the write lock at once (BEGIN IMMEDIATE): a transaction that starts
// reading and later writes could otherwise fail against another writer
// instead of waiting for it.
class Transaction {
public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();

private:
  Connection& connection_;
  bool finished_ = false;
};

}  // namespace tevra::storage
