#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/update/version.hpp"

namespace tevra {

// Where a package is and the text of its minisign signature file.
struct PackageLocation {
  std::string url;
  std::string signature;
};

// An update service's answer: the version on offer, optional notes and
// date, and its package(s): either one at the top level (`url` and
// `signature`) or one per platform key under `platforms`.
struct UpdateManifest {
  SemanticVersion version;
  std::optional<std::string> notes;     // `notes`
  std::optional<std::string> pub_date;  // `pub_date`, passed on as written
  std::optional<PackageLocation> package;
  std::map<std::string, PackageLocation, std::less<>> platforms;
  nlohmann::json raw;  // the object as the service sent it
};

// Parses a response body. Nothing when it is not a manifest: not a JSON
// object, `version` missing or not a semantic version (one leading "v"
// accepted), `notes` or `pub_date` present but not text, a package that is
// not {url: text, signature: text}, or neither a top-level package nor
// `platforms`. Package addresses are not judged here.
std::optional<UpdateManifest> parse_manifest(std::string_view body);

// The package for this build, the most specific first: the first of
// `platform_keys` that `platforms` names, else the top-level package.
std::optional<PackageLocation> select_package(const UpdateManifest& manifest,
                                              std::span<const std::string> platform_keys);

}  // namespace tevra
