#pragma once
// Issues, checks and revokes bearer tokens.

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "auth/session.hpp"
#include "auth/tokens.hpp"
#include "storage/database.hpp"

namespace tevra::auth {

// How long a login stays valid.
inline constexpr std::chrono::seconds kTokenLifetime = std::chrono::hours(24 * 30);

class SessionStore {
public:
  using RevocationListener = std::function<void(const TokenDigest&)>;

  explicit SessionStore(storage::Database& database);

  // Records a new token for the account inside the caller's transaction, so an
  // account and its first token are stored together or not at all.
  IssuedToken issue(storage::Connection& connection, std::string_view user_id, TokenKind kind);

  // The session behind a token text: nothing when the text is malformed, or
  // the token unknown, revoked or expired.
  std::optional<Session> authenticate(std::string_view token_text);

  // Whether the token is still usable (not revoked, not expired).
  bool is_active(const TokenDigest& digest);

  // Revokes the token and tells the listeners (open event streams end).
  void revoke(const TokenDigest& digest);

  void add_revocation_listener(RevocationListener listener);

private:
  std::optional<Session> find_active(const TokenDigest& digest);

  storage::Database& database_;
  std::mutex listeners_mutex_;
  std::vector<RevocationListener> listeners_;
};

}  // namespace tevra::auth
