#pragma once
// Bearer tokens: 32 random bytes, sent as unpadded base64url text, stored
// only as their SHA-256 digest so a copy of the database grants no access.

#include <optional>
#include <string>
#include <string_view>

#include "http/session.hpp"

namespace tevra::auth {

struct IssuedToken {
  std::string text;          // goes to the client once, never stored or logged
  http::TokenDigest digest;  // what the database keeps
};

IssuedToken generate_token();

// The digest of a token text, or nothing when the text cannot be a token we
// issued (wrong alphabet or length).
std::optional<http::TokenDigest> digest_token(std::string_view text);

}  // namespace tevra::auth
