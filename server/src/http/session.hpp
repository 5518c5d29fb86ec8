#pragma once
// Who is calling: the identity the router hands to every route behind a
// bearer token. It lives with HTTP so that the router, the event streams and
// every area can name the caller without depending on how accounts sign in.

#include <sodium.h>

#include <array>
#include <cstdint>
#include <string>

namespace tevra::http {

// The SHA-256 digest of a bearer token; only the digest is ever stored.
using TokenDigest = std::array<unsigned char, crypto_hash_sha256_BYTES>;

enum class TokenKind {
  user,     // issued by login or sign-up
  support,  // issued to staff acting as a customer; ended on its own
};

// The caller behind a valid bearer token.
struct Session {
  std::string user_id;
  TokenDigest token_digest;
  TokenKind kind;
  std::int64_t expires_at;  // Unix seconds
};

}  // namespace tevra::http
