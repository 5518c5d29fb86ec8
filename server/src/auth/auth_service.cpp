/*
 * Turns sign-up, login, logout and the end of support into account and session-store calls.
 * Sign-up hashes the password first, then inserts the account and issues a user token inside one
 * database write. Login looks the account up in a read, verifies the password outside any write,
 * and only then writes to issue the token. Both return the token text with the account's id,
 * e-mail and name.
 */
#include "auth/auth_service.hpp"

#include "auth/accounts.hpp"
#include "common/ids.hpp"

namespace tevra::auth {

AuthService::AuthService(storage::Database& database, SessionStore& sessions,
                         PasswordHasher& hasher)
    : database_(database), sessions_(sessions), hasher_(hasher) {}

std::optional<SignedIn> AuthService::sign_up(const std::string& email, std::string_view password,
                                             const std::string& name) {
  Account account{common::random_uuid(), email, name, hasher_.hash(password)};
  try {
    return database_.write([&](storage::Connection& connection) {
      insert_account(connection, account);
      IssuedToken token = sessions_.issue(connection, account.id, http::TokenKind::user);
      return SignedIn{std::move(token.text), account.id, account.email, account.name};
    });
  } catch (const storage::SqliteError& error) {
    // Only a unique violation becomes nothing; any other storage error is rethrown.
    if (error.is_unique_violation()) return std::nullopt;
    throw;
  }
}

std::optional<SignedIn> AuthService::log_in(const std::string& email, std::string_view password) {
  auto account = database_.read(
      [&](storage::Connection& connection) { return find_account_by_email(connection, email); });
  if (!account) {
    hasher_.verify_nobody(password);
    return std::nullopt;
  }
  // A wrong password returns before any write opens, so no token is issued.
  if (!hasher_.verify(account->password_hash, password)) return std::nullopt;
  return database_.write([&](storage::Connection& connection) {
    IssuedToken token = sessions_.issue(connection, account->id, http::TokenKind::user);
    return SignedIn{std::move(token.text), account->id, account->email, account->name};
  });
}

void AuthService::log_out(const http::Session& session) { sessions_.revoke(session.token_digest); }

void AuthService::end_support(const http::Session& session) {
  if (session.kind == http::TokenKind::support) sessions_.revoke(session.token_digest);
}

}  // namespace tevra::auth
