/*
 * Parses an update service's JSON into an UpdateManifest, all or nothing: any mistyped member, bad
 * version or malformed package entry rejects the whole answer. select_package then tries the
 * caller's keys in order before falling back to the top-level package.
 */
#include "core/update/manifest.hpp"

namespace tevra {
namespace {

using Json = nlohmann::json;

// Reads an optional text member; false when it is there but not text.
bool read_optional_text(const Json& object, const char* name, std::optional<std::string>& out) {
  auto member = object.find(name);
  if (member == object.end()) return true;
  if (!member->is_string()) return false;
  out = member->get<std::string>();
  return true;
}

std::optional<PackageLocation> read_package(const Json& object) {
  auto url = object.find("url");
  auto signature = object.find("signature");
  if (url == object.end() || !url->is_string() || signature == object.end() || !signature->is_string()) {
    return std::nullopt;
  }
  return PackageLocation{url->get<std::string>(), signature->get<std::string>()};
}

}  // namespace

std::optional<UpdateManifest> parse_manifest(std::string_view body) {
  // With exceptions off, invalid JSON yields a discarded value, which is not an object, so bad
  // text and non-object JSON fail the same test.
  auto raw = Json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!raw.is_object()) return std::nullopt;

  auto version_member = raw.find("version");
  if (version_member == raw.end() || !version_member->is_string()) return std::nullopt;
  auto version = parse_manifest_version(version_member->get_ref<const std::string&>());
  if (!version) return std::nullopt;

  UpdateManifest manifest{*version, {}, {}, {}, {}, {}};
  if (!read_optional_text(raw, "notes", manifest.notes) || !read_optional_text(raw, "pub_date", manifest.pub_date)) {
    return std::nullopt;
  }

  // Either key alone triggers reading the pair, so a lone url or signature rejects the manifest
  // rather than being ignored.
  if (raw.contains("url") || raw.contains("signature")) {
    manifest.package = read_package(raw);
    if (!manifest.package) return std::nullopt;
  }
  if (auto platforms = raw.find("platforms"); platforms != raw.end()) {
    if (!platforms->is_object()) return std::nullopt;
    // One bad platform entry rejects the whole manifest, not just that key.
    for (const auto& [key, entry] : platforms->items()) {
      auto package = entry.is_object() ? read_package(entry) : std::nullopt;
      if (!package) return std::nullopt;
      manifest.platforms.emplace(key, std::move(*package));
    }
  } else if (!manifest.package) {
    return std::nullopt;
  }

  manifest.raw = std::move(raw);
  return manifest;
}

std::optional<PackageLocation> select_package(const UpdateManifest& manifest,
                                              std::span<const std::string> platform_keys) {
  for (const auto& key : platform_keys) {
    // Key order decides: given {"linux-x86_64-deb", "linux-x86_64"} with both present, the -deb
    // entry wins.
    if (auto entry = manifest.platforms.find(key); entry != manifest.platforms.end()) return entry->second;
  }
  // Empty when no key matched and there is no top-level package.
  return manifest.package;
}

}  // namespace tevra
