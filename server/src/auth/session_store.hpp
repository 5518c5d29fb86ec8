#pragma once
// Issues, checks and revokes bearer tokens.

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "auth/tokens.hpp"
#include "http/session.hpp"
#include "storage/database.hpp"

namespace tevra::auth {

// How long a login stays valid.
inline constexpr std::chrono::seconds kTokenLifetime = std::chrono::hours(24 * 30);

class SessionStore {
public:
  using RevocationListener = std::function<void(const http::TokenDigest&)>;

  explicit SessionStore(storage::Database& database);

  // Records a new token for the account inside the caller's transaction, so an
  // account and its first token are stored together or not at all.
  IssuedToken issue(storage::Connection& connection, std::string_view user_id,
                    http::TokenKind kind);

  // The session behind a token text: nothing when the text is malformed, or
  // the token unknown, revoked or expired.
  std::optional<http::Session> authenticate(std::string_view token_text);

  // Whether the token is still usable (not revoked, not expired).
  bool is_active(const http::TokenDigest& digest);

  // Revokes the token and tells the listeners (open event streams end).
  void revoke(const http::TokenDigest& digest);

  void add_revocation_listener(RevocationListener listener);

private:
  std::optional<http::Session> find_active(const http::TokenDigest& digest);

  storage::Database& database_;
  std::mutex listeners_mutex_;
  std::vector<RevocationListener> listeners_;
};

}  // namespace tevra::auth
