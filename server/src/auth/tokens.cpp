/*
 * Makes new tokens from 32 random bytes and turns a presented token text back into the digest
 * stored for it. SHA-256 runs over the raw bytes, not the text, and the raw bytes are wiped after
 * use.
 */
#include "auth/tokens.hpp"

namespace tevra::auth {

namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr int kEncoding = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

http::TokenDigest digest_bytes(const unsigned char* bytes, std::size_t size) {
  http::TokenDigest digest{};
  crypto_hash_sha256(digest.data(), bytes, size);
  return digest;
}

}  // namespace

IssuedToken generate_token() {
  std::array<unsigned char, kTokenBytes> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  std::string text(sodium_base64_ENCODED_LEN(kTokenBytes, kEncoding), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kEncoding);
  // The buffer also holds the nul that sodium writes; cutting at it leaves 43 characters for 32
  // bytes.
  text.resize(text.find('\0'));
  IssuedToken token{std::move(text), digest_bytes(bytes.data(), bytes.size())};
  sodium_memzero(bytes.data(), bytes.size());
  return token;
}

std::optional<http::TokenDigest> digest_token(std::string_view text) {
  std::array<unsigned char, kTokenBytes> bytes{};
  std::size_t decoded = 0;
  const char* end = nullptr;
  // The 32-byte buffer refuses longer input, the decoded count refuses shorter input, and end
  // refuses trailing characters.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &decoded,
                        &end, kEncoding) != 0 ||
      decoded != kTokenBytes || end != text.data() + text.size()) {
    return std::nullopt;
  }
  http::TokenDigest digest = digest_bytes(bytes.data(), bytes.size());
  sodium_memzero(bytes.data(), bytes.size());
  return digest;
}

}  // namespace tevra::auth
