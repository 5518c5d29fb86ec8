/*
 * Keeps bearer tokens in the auth_tokens table by their digest, each with a kind, an expiry in
 * Unix seconds and a revoked flag. issue writes through the caller's connection, and lookups go
 * through database_.read. revoke sets the flag and then calls every registered listener with the
 * digest.
 */
#include "auth/session_store.hpp"

#include <stdexcept>
#include <string>

#include "common/time.hpp"

namespace tevra::auth {

namespace {

std::string_view token_kind_name(http::TokenKind kind) {
  switch (kind) {
    case http::TokenKind::user: return "user";
    case http::TokenKind::support: return "support";
  }
  // Reached only for a value outside the enum's named cases.
  throw std::logic_error("unknown token kind");
}

http::TokenKind token_kind_from_name(std::string_view name) {
  if (name == "support") return http::TokenKind::support;
  if (name == "user") return http::TokenKind::user;
  throw std::runtime_error("unknown token kind in the database");
}

}  // namespace

SessionStore::SessionStore(storage::Database& database) : database_(database) {}

IssuedToken SessionStore::issue(storage::Connection& connection, std::string_view user_id,
                                http::TokenKind kind) {
  IssuedToken token = generate_token();
  // expires_at is now plus 2592000 s, which is thirty days.
  connection
      .prepare(
          "INSERT INTO auth_tokens (token_hash, user_id, kind, created_at, expires_at)"
          " VALUES (?, ?, ?, ?, ?)")
      .bind_all(token.digest, user_id, token_kind_name(kind), common::iso_utc_now(),
                common::unix_now() + kTokenLifetime.count())
      .run();
  // Expired tokens are of no use to anyone: they go as new ones come.
  connection.prepare("DELETE FROM auth_tokens WHERE expires_at <= ?")
      .bind_all(common::unix_now())
      .run();
  return token;
}

std::optional<http::Session> SessionStore::find_active(const http::TokenDigest& digest) {
  return database_.read([&](storage::Connection& connection) -> std::optional<http::Session> {
    // A token is usable while expires_at is strictly after now; the clean-up in issue deletes rows
    // with expires_at <= now, the same boundary.
    auto query = connection.prepare(
        "SELECT user_id, kind, expires_at FROM auth_tokens"
        " WHERE token_hash = ? AND revoked = 0 AND expires_at > ?");
    query.bind_all(digest, common::unix_now());
    if (!query.step()) return std::nullopt;
    // The kind read back must be user or support, otherwise token_kind_from_name throws.
    return http::Session{query.column_text(0), digest, token_kind_from_name(query.column_text(1)),
                   query.column_int(2)};
  });
}

std::optional<http::Session> SessionStore::authenticate(std::string_view token_text) {
  auto digest = digest_token(token_text);
  if (!digest) return std::nullopt;
  return find_active(*digest);
}

bool SessionStore::is_active(const http::TokenDigest& digest) {
  return find_active(digest).has_value();
}

void SessionStore::revoke(const http::TokenDigest& digest) {
  database_.write([&](storage::Connection& connection) {
    connection.prepare("UPDATE auth_tokens SET revoked = 1 WHERE token_hash = ?")
        .bind_all(digest)
        .run();
  });
  std::vector<RevocationListener> listeners;
  {
    std::lock_guard lock(listeners_mutex_);
    // Listeners are copied under the lock and called after it is released, so a listener may call
    // add_revocation_listener without deadlocking on listeners_mutex_.
    listeners = listeners_;
  }
  for (const auto& listener : listeners)
    listener(digest);
}

void SessionStore::add_revocation_listener(RevocationListener listener) {
  std::lock_guard lock(listeners_mutex_);
  listeners_.push_back(std::move(listener));
}

}  // namespace tevra::auth
