#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/update/minisign.hpp"
#include "core/update/version.hpp"

namespace tevra {

enum class PackageVerdict {
  Valid,
  MalformedSignature,  // not a minisign signature file (shape, algorithm or length)
  WrongKey,
  FileSignatureInvalid,
  CommentSignatureInvalid,
  VersionMissing,   // the trusted comment has no "version:" field
  VersionMismatch,  // it names another version than the manifest
};

// The version a trusted comment vouches for: the value of its first
// "version:" field (fields are separated by tabs), leading "v"s dropped.
// Nothing when there is no such field or its value is empty.
std::optional<std::string> signed_version(std::string_view trusted_comment);

// True when the signed version is the manifest's, compared as semantic
// versions (build metadata aside).
bool same_version(std::string_view signed_text, const SemanticVersion& manifest_version);

// The whole rule a downloaded package must pass before it is installed, in
// this order: the signature parses, the key id is ours, the file signature,
// the global signature over the trusted comment, then the trusted
// comment's version equals the manifest's.
PackageVerdict check_package(const MinisignPublicKey& key, std::string_view signature_text,
                             std::string_view package_bytes, const SemanticVersion& manifest_version);

}  // namespace tevra
