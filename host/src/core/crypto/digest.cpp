/*
 * Wraps libsodium for SHA-256 digests and random nonces, both returned as padded standard base64;
 * each public function initialises libsodium first.
 */
#include "core/crypto/digest.hpp"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace tevra {
namespace {

void ensure_sodium() {
  // The static runs sodium_init once; a failure is remembered and raised again as an error on
  // every later call.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

template <std::size_t N>
std::string to_base64(const std::array<unsigned char, N>& bytes) {
  constexpr auto variant = sodium_base64_VARIANT_ORIGINAL;
  // ENCODED_LEN counts the terminating NUL, which is why one byte is dropped after encoding; a
  // 32-byte digest becomes 44 characters.
  std::string text(sodium_base64_ENCODED_LEN(N, variant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
  text.resize(text.size() - 1);  // drop the terminating NUL
  return text;
}

}  // namespace

std::string sha256_base64(std::string_view bytes) {
  ensure_sodium();
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return to_base64(digest);
}

std::string random_nonce() {
  ensure_sodium();
  std::array<unsigned char, 16> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return to_base64(bytes);
}

}  // namespace tevra
