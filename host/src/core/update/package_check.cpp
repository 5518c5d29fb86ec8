/*
 * Decides whether a downloaded package may be trusted. check_package parses the minisign signature
 * file and checks it against the key and the package bytes. Only then does it read the version
 * from the signed trusted comment with signed_version and compare it with the manifest's through
 * same_version. Each step stops at its first failure with its own verdict, so the version is only
 * read from a comment whose global signature has passed.
 */
#include "core/update/package_check.hpp"

#include <algorithm>

namespace tevra {
namespace {

constexpr std::string_view kVersionField = "version:";
constexpr char kFieldSeparator = '\t';

}  // namespace

std::optional<std::string> signed_version(std::string_view trusted_comment) {
  while (true) {
    auto end = trusted_comment.find(kFieldSeparator);
    auto field = trusted_comment.substr(0, end);
    if (field.starts_with(kVersionField)) {
      auto value = field.substr(kVersionField.size());
      // Drops every leading 'v'. For "vv1.2.0", find_first_not_of gives 2. For "vvv" it gives
      // npos, which min clamps to the size, so the whole value goes and nothing is returned.
      value.remove_prefix(std::min(value.find_first_not_of('v'), value.size()));
      if (value.empty()) return std::nullopt;
      return std::string(value);
    }
    if (end == std::string_view::npos) return std::nullopt;
    trusted_comment.remove_prefix(end + 1);
  }
}

bool same_version(std::string_view signed_text, const SemanticVersion& manifest_version) {
  // A manifest's version always parses, so text that does not parse can
  // never equal it, as text or otherwise.
  auto parsed = parse_semantic_version(signed_text);
  return parsed && *parsed == manifest_version;
}

PackageVerdict check_package(const MinisignPublicKey& key, std::string_view signature_text,
                             std::string_view package_bytes, const SemanticVersion& manifest_version) {
  auto signature = parse_signature_file(signature_text);
  if (!signature) return PackageVerdict::MalformedSignature;
  switch (check_signature(key, *signature, package_bytes)) {
    case SignatureCheck::Valid:
      break;
    case SignatureCheck::WrongKey:
      return PackageVerdict::WrongKey;
    case SignatureCheck::FileSignatureInvalid:
      return PackageVerdict::FileSignatureInvalid;
    case SignatureCheck::CommentSignatureInvalid:
      return PackageVerdict::CommentSignatureInvalid;
  }
  auto version = signed_version(signature->trusted_comment);
  if (!version) return PackageVerdict::VersionMissing;
  if (!same_version(*version, manifest_version)) return PackageVerdict::VersionMismatch;
  return PackageVerdict::Valid;
}

}  // namespace tevra
