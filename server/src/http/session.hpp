#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "auth/tokens.hpp"

namespace tevra::auth {

enum class TokenKind {
  user,     // issued by login or sign-up
  support,  // issued to staff acting as a customer; ended on its own
};

std::string_view token_kind_name(TokenKind kind);

// The caller behind a valid bearer token.
struct Session {
  std::string user_id;
  TokenDigest token_digest;
  TokenKind kind;
  std::int64_t expires_at;  // Unix seconds
};

}  // namespace tevra::auth
