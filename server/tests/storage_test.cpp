// The SQLite layer against in-memory databases: binds, errors, transactions
// and schema migrations.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "storage/database.hpp"
#include "storage/migrations.hpp"
#include "storage/schema.hpp"
#include "storage/sqlite.hpp"

namespace tevra::storage {
namespace {

class SqliteTest : public ::testing::Test {
protected:
  // Each test gets its own in-memory database with a table holding one column per SQLite value
  // kind: integer, real, text and blob.
  SqliteTest() : db(":memory:") {
    db.execute_script(
        "CREATE TABLE item (id INTEGER PRIMARY KEY, i INTEGER, d REAL, t TEXT, b BLOB)");
  }

  // Steps only once because COUNT(*) with no GROUP BY always yields exactly one row.
  std::int64_t count_items() {
    auto query = db.prepare("SELECT COUNT(*) FROM item");
    query.step();
    return query.column_int(0);
  }

  Connection db;
};

TEST_F(SqliteTest, EachKindOfValueRoundTripsThroughItsOwnColumn) {
  // Nine bytes, with a NUL after "a" and two-byte UTF-8 letters. Passing the length keeps
  // everything past the NUL, which construction from a plain C string would drop.
  const std::string text_with_nul("a\0b ção", 9);
  // Zero bytes at both ends check that the blob is neither cut at a NUL nor trimmed.
  const std::array<unsigned char, 4> blob{0x00, 0xff, 0x10, 0x00};
  // The most negative 64-bit value, paired with the largest in the second row, covers both ends of
  // the integer range.
  const std::int64_t big = std::numeric_limits<std::int64_t>::min();
  db.prepare("INSERT INTO item (i, d, t, b) VALUES (?, ?, ?, ?)")
      .bind_all(big, 2.5, std::string_view(text_with_nul), std::span<const unsigned char>(blob))
      .run();
  // The second row takes its text from a string literal and gives the blob column an explicit
  // NULL.
  db.prepare("INSERT INTO item (i, d, t, b) VALUES (?, ?, ?, ?)")
      .bind_all(std::numeric_limits<std::int64_t>::max(), -0.125, "second", Null{})
      .run();

  auto query = db.prepare("SELECT i, d, t, b FROM item ORDER BY id");
  ASSERT_TRUE(query.step());
  EXPECT_EQ(query.column_int(0), big);
  EXPECT_DOUBLE_EQ(query.column_double(1), 2.5);
  EXPECT_EQ(query.column_text(2), text_with_nul);
  EXPECT_EQ(query.column_blob(3), Blob(blob.begin(), blob.end()));
  ASSERT_TRUE(query.step());
  EXPECT_EQ(query.column_int(0), std::numeric_limits<std::int64_t>::max());
  EXPECT_DOUBLE_EQ(query.column_double(1), -0.125);
  EXPECT_EQ(query.column_text(2), "second");
  EXPECT_TRUE(query.column_is_null(3));
  // Only the two inserted rows come back.
  EXPECT_FALSE(query.step());
}

TEST_F(SqliteTest, BoundTextIsDataNeverSql) {
  // If this value were spliced into SQL text, the quote would close the string literal and the
  // rest would run as a DROP.
  const std::string hostile = "x'); DROP TABLE item; --";
  db.prepare("INSERT INTO item (t) VALUES (?)").bind_all(hostile).run();
  auto query = db.prepare("SELECT t FROM item WHERE t = ?");
  query.bind_all(hostile);
  ASSERT_TRUE(query.step());
  EXPECT_EQ(query.column_text(0), hostile);
  // The table still exists and holds its single row, so the value was never run as SQL.
  EXPECT_EQ(count_items(), 1);
}

TEST_F(SqliteTest, ParameterAndColumnMistakesAreErrorsNotSilentNulls) {
  auto insert = db.prepare("INSERT INTO item (i, t) VALUES (?, ?)");
  // bind_all must supply exactly as many values as the statement has parameters.
  EXPECT_THROW(insert.bind_all(1), SqliteError);          // one value short
  EXPECT_THROW(insert.bind_all(1, "a", 3), SqliteError);  // one value too many
  EXPECT_THROW(insert.bind(3, 7), SqliteError);           // no third parameter
  // Parameter positions run from 1 to the parameter count, while the column positions below start
  // at 0.
  EXPECT_THROW(insert.bind(0, 7), SqliteError);           // parameters start at 1

  db.prepare("INSERT INTO item (i) VALUES (?)").bind_all(5).run();
  auto query = db.prepare("SELECT i FROM item");
  ASSERT_TRUE(query.step());
  // The query has one column, so only index 0 is valid. A wrong index throws instead of reading as
  // NULL.
  EXPECT_THROW(query.column_int(1), SqliteError);
  EXPECT_THROW(query.column_text(-1), SqliteError);
}

TEST_F(SqliteTest, ErrorsCarrySqlitesExtendedCode) {
  db.execute_script("CREATE TABLE unique_name (name TEXT UNIQUE)");
  auto insert = db.prepare("INSERT INTO unique_name (name) VALUES (?)");
  insert.bind_all("ana").run();
  // Reset keeps the bound "ana", so running the statement again inserts the same name a second
  // time.
  insert.reset();
  try {
    insert.run();
    FAIL() << "a duplicate was stored";
  } catch (const SqliteError& error) {
    // The primary code gives only the constraint class. The extended code names the unique
    // constraint, and is_unique_violation answers true for it.
    EXPECT_EQ(error.code(), SQLITE_CONSTRAINT);
    EXPECT_EQ(error.extended_code(), SQLITE_CONSTRAINT_UNIQUE);
    EXPECT_TRUE(error.is_unique_violation());
  }
  try {
    // A statement naming a missing table fails as soon as it is prepared, before any step.
    db.prepare("SELECT nothing FROM nowhere");
    FAIL() << "a broken statement was prepared";
  } catch (const SqliteError& error) {
    EXPECT_EQ(error.code(), SQLITE_ERROR);
    EXPECT_FALSE(error.is_unique_violation());
  }
}

TEST_F(SqliteTest, StatementRunsAgainAfterReset) {
  auto insert = db.prepare("INSERT INTO item (i) VALUES (?)");
  for (int value : {1, 2, 3}) {
    insert.bind_all(value);
    insert.run();
    insert.reset();
  }
  auto sum = db.prepare("SELECT SUM(i) FROM item");
  sum.step();
  // 1 + 2 + 3 = 6, so each pass inserted its own value exactly once.
  EXPECT_EQ(sum.column_int(0), 6);
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted) {
  try {
    // There is no commit before the throw, so leaving the scope through the exception undoes the
    // insert.
    Transaction transaction(db);
    db.prepare("INSERT INTO item (i) VALUES (?)").bind_all(1).run();
    throw std::runtime_error("failure half-way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(count_items(), 0);

  {
    Transaction transaction(db);
    db.prepare("INSERT INTO item (i) VALUES (?)").bind_all(2).run();
    // The commit happens before the scope ends, so the row survives when the transaction object is
    // destroyed.
    transaction.commit();
  }
  EXPECT_EQ(count_items(), 1);
}

TEST(DatabaseTest, WriteStoresNothingWhenItsWorkThrows) {
  // Nothing in these tests creates the users or account_modules tables, so constructing a Database
  // must leave them in place.
  Database database(":memory:");
  auto count_users = [&] {
    return database.read([](Connection& connection) {
      auto query = connection.prepare("SELECT COUNT(*) FROM users");
      query.step();
      return query.column_int(0);
    });
  };
  auto insert_user = [](Connection& connection, std::string_view id, std::string_view email) {
    connection
        .prepare(
            "INSERT INTO users (id, email, name, password_hash, created_at)"
            " VALUES (?, ?, 'n', 'h', 'now')")
        .bind_all(id, email)
        .run();
  };
  // write treats the whole lambda as one unit. The second insert's unique-email failure comes out
  // as SqliteError and also removes the first user.
  EXPECT_THROW(database.write([&](Connection& connection) {
    insert_user(connection, "u1", "a@example.com");
    insert_user(connection, "u2", "a@example.com");  // duplicate e-mail: the whole write goes
  }),
               SqliteError);
  EXPECT_EQ(count_users(), 0);

  database.write([&](Connection& connection) { insert_user(connection, "u1", "a@example.com"); });
  EXPECT_EQ(count_users(), 1);
}

TEST(DatabaseTest, ForeignKeysAreEnforced) {
  Database database(":memory:");
  // No user "nobody" exists, so the row breaks its reference. SQLite only rejects this when
  // foreign-key checks are switched on for the connection.
  EXPECT_THROW(database.write([](Connection& connection) {
    connection.prepare("INSERT INTO account_modules (user_id, module, enabled) VALUES (?, ?, ?)")
        .bind_all("nobody", "study", 0)
        .run();
  }),
               SqliteError);
}

TEST(DatabaseTest, FileDatabaseUsesWriteAheadLogging) {
  // A file is needed because an in-memory database cannot use WAL. The process id keeps concurrent
  // runs from sharing a directory.
  auto dir = std::filesystem::temp_directory_path() / ("tevra-wal-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The database lives in its own scope, so it is closed before its directory is removed.
    Database database((dir / "test.db").string());
    auto mode = database.read([](Connection& connection) {
      auto query = connection.prepare("PRAGMA journal_mode");
      query.step();
      return query.column_text(0);
    });
    EXPECT_EQ(mode, "wal");
  }
  std::filesystem::remove_all(dir);
}

class MigrationTest : public ::testing::Test {
protected:
  bool table_exists(std::string_view name) {
    // step returns true only when sqlite_master lists a table of that name.
    auto query = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind_all(name);
    return query.step();
  }

  Connection db{":memory:"};
};

TEST_F(MigrationTest, AppliesEachStepOnceInOrder) {
  const std::array first{Migration{1, "CREATE TABLE a (x INTEGER)"},
                         Migration{2, "ALTER TABLE a ADD COLUMN y TEXT"}};
  apply_migrations(db, first);
  // schema_version reports the highest version applied so far.
  EXPECT_EQ(schema_version(db), 2);

  apply_migrations(db, first);  // again: no step runs twice (ALTER would fail if it did)
  EXPECT_EQ(schema_version(db), 2);

  const std::array extended{first[0], first[1], Migration{3, "CREATE TABLE b (z INTEGER)"}};
  // Versions 1 and 2 are already recorded, so only step 3 runs.
  apply_migrations(db, extended);
  EXPECT_EQ(schema_version(db), 3);
  EXPECT_TRUE(table_exists("b"));
}

TEST_F(MigrationTest, FailingStepLeavesNothingOfItselfBehind) {
  const std::array steps{
      Migration{1, "CREATE TABLE a (x INTEGER)"},
      Migration{2, "CREATE TABLE half (x INTEGER); CREATE TABLE a (x INTEGER);"},
  };
  // Step 2 creates "half" and then fails, because "a" already exists from step 1.
  EXPECT_THROW(apply_migrations(db, steps), SqliteError);
  EXPECT_EQ(schema_version(db), 1);
  EXPECT_TRUE(table_exists("a"));
  // Step 2's first statement is undone with the rest of its step, while step 1 stays applied.
  EXPECT_FALSE(table_exists("half"));
}

TEST_F(MigrationTest, RejectsVersionsOutOfOrder) {
  const std::array steps{Migration{2, "CREATE TABLE a (x INTEGER)"},
                         Migration{1, "CREATE TABLE b (x INTEGER)"}};
  // The order check rejects the list before any step runs, which is why "a" from the first-listed
  // step is absent.
  EXPECT_THROW(apply_migrations(db, steps), std::logic_error);
  EXPECT_FALSE(table_exists("a"));
}

TEST_F(MigrationTest, ServerSchemaAppliesAndReappliesCleanly) {
  apply_migrations(db, server_migrations());
  int version = schema_version(db);
  // After applying, the version equals that of the last migration in the list.
  EXPECT_EQ(version, server_migrations().back().version);
  apply_migrations(db, server_migrations());
  EXPECT_EQ(schema_version(db), version);
  // These are tables the rest of the server reads and writes.
  for (auto table : {"users", "auth_tokens", "account_modules", "staff_capabilities"}) {
    EXPECT_TRUE(table_exists(table)) << table;
  }
}

}  // namespace
}  // namespace tevra::storage
