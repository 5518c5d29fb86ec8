#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tevra {

// minisign's Ed25519 formats (https://jedisct1.github.io/minisign/).
inline constexpr std::size_t kMinisignKeyIdBytes = 8;
using MinisignKeyId = std::array<std::uint8_t, kMinisignKeyIdBytes>;
using Ed25519PublicKey = std::array<std::uint8_t, 32>;
using Ed25519Signature = std::array<std::uint8_t, 64>;

struct MinisignPublicKey {
  MinisignKeyId key_id;
  Ed25519PublicKey key;
};

// How the file was signed: Ed25519 over the file itself ("Ed", minisign's
// legacy form) or over its BLAKE2b-512 digest ("ED", the form minisign
// signs by default, which lets a large file be hashed as a stream).
enum class SignedContent { File, Blake2bDigest };

struct MinisignSignature {
  SignedContent content;
  MinisignKeyId key_id;
  Ed25519Signature file_signature;
  std::string trusted_comment;      // the text after "trusted comment: "
  Ed25519Signature global_signature;  // over file_signature ‖ trusted_comment
};

// Parses the text of a public-key file: an "untrusted comment:" line, then
// the base64 of "Ed" ‖ key id ‖ key. Nothing on any other shape or length.
std::optional<MinisignPublicKey> parse_public_key_file(std::string_view text);

// The key as deployments carry it: the base64 text of a public-key file.
std::optional<MinisignPublicKey> decode_public_key(std::string_view base64_of_file);

// Parses the text of a signature file: an "untrusted comment:" line, the
// base64 of algorithm ‖ key id ‖ signature, a "trusted comment:" line and
// the base64 global signature. Nothing on any other shape or length.
std::optional<MinisignSignature> parse_signature_file(std::string_view text);

enum class SignatureCheck {
  Valid,
  WrongKey,              // signed by another key (key ids differ)
  FileSignatureInvalid,  // the bytes are not what was signed
  CommentSignatureInvalid,  // the trusted comment is not what was signed
};

// Checks, in this order: the key id, the file signature, the global
// signature over the trusted comment.
SignatureCheck check_signature(const MinisignPublicKey& key, const MinisignSignature& signature,
                               std::string_view file_bytes);

}  // namespace tevra
