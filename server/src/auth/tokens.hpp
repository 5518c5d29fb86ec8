#pragma once
// Bearer tokens: 32 random bytes, sent as unpadded base64url text, stored
// only as their SHA-256 digest so a copy of the database grants no access.

#include <sodium.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tevra::auth {

using TokenDigest = std::array<unsigned char, crypto_hash_sha256_BYTES>;

struct IssuedToken {
  std::string text;    // goes to the client once, never stored or logged
  TokenDigest digest;  // what the database keeps
};

IssuedToken generate_token();

// The digest of a token text, or nothing when the text cannot be a token we
// issued (wrong alphabet or length).
std::optional<TokenDigest> digest_token(std::string_view text);

}  // namespace tevra::auth
