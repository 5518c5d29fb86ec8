#pragma once
// The accounts table.

#include <optional>
#include <string>
#include <string_view>

#include "storage/sqlite.hpp"

namespace tevra::auth {

struct Account {
  std::string id;
  std::string email;
  std::string name;
  std::string password_hash;
};

std::optional<Account> find_account_by_email(storage::Connection& connection,
                                             std::string_view email);

// Throws storage::SqliteError with is_unique_violation() when the e-mail is taken.
void insert_account(storage::Connection& connection, const Account& account);

}  // namespace tevra::auth
