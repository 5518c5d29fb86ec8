/*
 * Reads minisign key and signature files and checks a file's bytes against them with libsodium.
 * Text is split into lines, each base64 line is decoded to an exact length, and the two-byte
 * algorithm tag, eight-byte key id and key or signature are sliced from fixed offsets.
 * check_signature first compares key ids, then verifies the file signature over the raw bytes or
 * their BLAKE2b-512 digest as the tag says, then the global signature that binds the trusted
 * comment to that file signature.
 */
#include "core/update/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tevra {
namespace {

constexpr std::string_view kUntrustedCommentPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedCommentPrefix = "trusted comment: ";
constexpr std::string_view kKeyAlgorithm = "Ed";
constexpr std::string_view kLegacySignatureAlgorithm = "Ed";
// Tags compare case-sensitively, so "Ed" (legacy, also the key tag) and "ED" (prehashed) stay
// distinct.
constexpr std::string_view kPrehashedSignatureAlgorithm = "ED";
constexpr std::size_t kAlgorithmBytes = 2;

void ensure_sodium() {
  // The function-local static runs sodium_init once; it returns 1 when already initialised, which
  // >= 0 accepts, and a failure is kept so every later call throws.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

// Splits text into lines ("\n" or "\r\n"); empty lines at the end, as
// tools that copy the file into JSON leave them, are dropped.
std::vector<std::string_view> lines_of(std::string_view text) {
  // E.g. "a\r\nb\n\n" gives {"a", "b"}: the empty line after the last \n is dropped, but an empty
  // line in the middle is kept and changes the count.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Decodes standard, padded base64 into exactly `size` bytes.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text, std::size_t size) {
  ensure_sodium();
  std::vector<std::uint8_t> bytes(size + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // With no ignore set, a character outside the alphabet stops decoding early; the end check
  // catches that, and the length check rejects any other size.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size() || length != size) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

template <std::size_t N>
std::array<std::uint8_t, N> take(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::array<std::uint8_t, N> out{};
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), N, out.begin());
  return out;
}

std::string_view algorithm_of(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), kAlgorithmBytes};
}

bool verify(const Ed25519Signature& signature, const std::uint8_t* message, std::size_t size,
            const Ed25519PublicKey& key) {
  return crypto_sign_verify_detached(signature.data(), message, size, key.data()) == 0;
}

}  // namespace

std::optional<MinisignPublicKey> parse_public_key_file(std::string_view text) {
  auto lines = lines_of(text);
  if (lines.size() != 2 || !lines[0].starts_with(kUntrustedCommentPrefix)) return std::nullopt;
  // 2 + 8 + 32 = 42 bytes: tag, key id, key.
  auto bytes = decode_base64(lines[1], kAlgorithmBytes + kMinisignKeyIdBytes + sizeof(Ed25519PublicKey));
  if (!bytes || algorithm_of(*bytes) != kKeyAlgorithm) return std::nullopt;
  return MinisignPublicKey{take<kMinisignKeyIdBytes>(*bytes, kAlgorithmBytes),
                           take<sizeof(Ed25519PublicKey)>(*bytes, kAlgorithmBytes + kMinisignKeyIdBytes)};
}

std::optional<MinisignPublicKey> decode_public_key(std::string_view base64_of_file) {
  ensure_sodium();
  // Base64 decodes to fewer bytes than its text length, so a buffer of the input's size is large
  // enough; it is trimmed to the decoded length afterwards.
  std::string text(base64_of_file.size(), '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(text.data()), text.size(), base64_of_file.data(),
                        base64_of_file.size(), nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != base64_of_file.data() + base64_of_file.size()) {
    return std::nullopt;
  }
  text.resize(length);
  return parse_public_key_file(text);
}

std::optional<MinisignSignature> parse_signature_file(std::string_view text) {
  auto lines = lines_of(text);
  if (lines.size() != 4 || !lines[0].starts_with(kUntrustedCommentPrefix) ||
      !lines[2].starts_with(kTrustedCommentPrefix)) {
    return std::nullopt;
  }
  // 2 + 8 + 64 = 74 bytes here and 64 for the global signature; both must decode before the tag is
  // looked at.
  auto bytes = decode_base64(lines[1], kAlgorithmBytes + kMinisignKeyIdBytes + sizeof(Ed25519Signature));
  auto global = decode_base64(lines[3], sizeof(Ed25519Signature));
  if (!bytes || !global) return std::nullopt;

  const auto algorithm = algorithm_of(*bytes);
  SignedContent content;
  if (algorithm == kPrehashedSignatureAlgorithm) {
    content = SignedContent::Blake2bDigest;
  } else if (algorithm == kLegacySignatureAlgorithm) {
    content = SignedContent::File;
  } else {
    return std::nullopt;
  }
  // The comment keeps everything after the prefix, spaces included, since the global signature
  // covers these exact bytes.
  auto comment = lines[2].substr(kTrustedCommentPrefix.size());
  return MinisignSignature{content, take<kMinisignKeyIdBytes>(*bytes, kAlgorithmBytes),
                           take<sizeof(Ed25519Signature)>(*bytes, kAlgorithmBytes + kMinisignKeyIdBytes),
                           std::string(comment), take<sizeof(Ed25519Signature)>(*global, 0)};
}

SignatureCheck check_signature(const MinisignPublicKey& key, const MinisignSignature& signature,
                               std::string_view file_bytes) {
  ensure_sodium();
  if (signature.key_id != key.key_id) return SignatureCheck::WrongKey;

  const auto* file = reinterpret_cast<const std::uint8_t*>(file_bytes.data());
  bool file_valid;
  if (signature.content == SignedContent::Blake2bDigest) {
    // crypto_generichash_BYTES_MAX is 64 and no key is used, which gives the BLAKE2b-512 digest
    // that the "ED" form signs.
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash(digest.data(), digest.size(), file, file_bytes.size(), nullptr, 0);
    file_valid = verify(signature.file_signature, digest.data(), digest.size(), key.key);
  } else {
    file_valid = verify(signature.file_signature, file, file_bytes.size(), key.key);
  }
  if (!file_valid) return SignatureCheck::FileSignatureInvalid;

  // The global message is the 64 file-signature bytes followed by the comment's bytes; it is
  // checked only once the file signature holds.
  std::vector<std::uint8_t> signed_comment(signature.file_signature.begin(), signature.file_signature.end());
  signed_comment.insert(signed_comment.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (!verify(signature.global_signature, signed_comment.data(), signed_comment.size(), key.key)) {
    return SignatureCheck::CommentSignatureInvalid;
  }
  return SignatureCheck::Valid;
}

}  // namespace tevra
