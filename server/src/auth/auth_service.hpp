#pragma once
// Sign-up, login and the end of support sessions, apart from HTTP.

#include <optional>
#include <string>
#include <string_view>

#include "auth/passwords.hpp"
#include "http/session.hpp"
#include "auth/session_store.hpp"
#include "storage/database.hpp"

namespace tevra::auth {

inline constexpr std::size_t kMinPasswordLength = 8;  // characters
inline constexpr std::size_t kMaxNameLength = 120;    // characters

// What the client keeps after signing in.
struct SignedIn {
  std::string token;
  std::string user_id;
  std::string email;
  std::string name;
};

class AuthService {
public:
  AuthService(storage::Database& database, SessionStore& sessions, PasswordHasher& hasher);

  // Creates the account and its first token. Expects validated input (e-mail
  // normalized, name trimmed); nothing when the e-mail is taken.
  std::optional<SignedIn> sign_up(const std::string& email, std::string_view password,
                                  const std::string& name);

  // Nothing when the e-mail is unknown or the password wrong; both cases take
  // the time of one password verification.
  std::optional<SignedIn> log_in(const std::string& email, std::string_view password);

  // Revokes the caller's token: signing out ends the session on the server.
  void log_out(const http::Session& session);

  // Revokes the caller's token when it belongs to a support session; a normal
  // login is left alone.
  void end_support(const http::Session& session);

private:
  storage::Database& database_;
  SessionStore& sessions_;
  PasswordHasher& hasher_;
};

}  // namespace tevra::auth
