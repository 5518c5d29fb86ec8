#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevra {

// A semantic version (MAJOR.MINOR.PATCH[-pre.release][+build]).
struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers, empty for a release
  std::string build;                    // metadata after "+", ignored in comparisons

  std::string to_string() const;
};

// Precedence order: a pre-release sorts before its release, identifiers
// compare numerically when both are numeric, build metadata is ignored.
std::strong_ordering operator<=>(const SemanticVersion& a, const SemanticVersion& b);
bool operator==(const SemanticVersion& a, const SemanticVersion& b);

// Parses a strict semantic version (no leading zeros in numbers, no empty
// identifiers).
std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

// Parses a version as update manifests write it: one leading "v" is accepted.
std::optional<SemanticVersion> parse_manifest_version(std::string_view text);

}  // namespace tevra
