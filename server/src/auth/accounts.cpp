/*
 * Reads and writes rows of the users table through a connection the caller supplies. Lookups go
 * through one helper that turns the first result row, if there is one, into an Account.
 */
#include "auth/accounts.hpp"

#include "common/time.hpp"

namespace tevra::auth {

namespace {

std::optional<Account> first_account(storage::Statement& query) {
  // No matching row gives nullopt. The columns are read in the SELECT's order: id, email, name,
  // password_hash.
  if (!query.step()) return std::nullopt;
  return Account{query.column_text(0), query.column_text(1), query.column_text(2),
                 query.column_text(3)};
}

}  // namespace

std::optional<Account> find_account_by_email(storage::Connection& connection,
                                             std::string_view email) {
  auto query =
      connection.prepare("SELECT id, email, name, password_hash FROM users WHERE email = ?");
  query.bind_all(email);
  return first_account(query);
}

void insert_account(storage::Connection& connection, const Account& account) {
  connection
      .prepare(
          "INSERT INTO users (id, email, name, password_hash, created_at) VALUES (?, ?, ?, ?, ?)")
      .bind_all(account.id, account.email, account.name, account.password_hash,
                common::iso_utc_now())
      .run();
}

}  // namespace tevra::auth
