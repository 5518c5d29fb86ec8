/*
 * Checks the strict semantic-version parser, the manifest parser that also accepts one lowercase
 * leading v, and the ordering of parsed versions, including prerelease precedence and ignored
 * build metadata.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/update/version.hpp"

namespace tevra {
namespace {

// Throws on a bad literal, so a typo in a test fails loudly instead of comparing empty values.
SemanticVersion version(const char* text) {
  auto parsed = parse_semantic_version(text);
  if (!parsed) throw std::invalid_argument(text);
  return *parsed;
}

TEST(SemanticVersionParse, AcceptsStrictVersionsAndKeepsTheirText) {
  // Each text round-trips through to_string, prerelease and build parts included. The last entry
  // is the largest unsigned 64-bit major.
  for (auto text : {"1.0.14", "0.0.0", "10.20.30", "1.0.15-rc.1", "1.0.15-alpha-2.x", "1.0.15+build.7",
                    "1.0.15-rc.1+20240101", "18446744073709551615.0.0"}) {
    auto parsed = parse_semantic_version(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->to_string(), text);
  }
}

TEST(SemanticVersionParse, RefusesWhatIsNotASemanticVersion) {
  // Refused here: leading zeros, empty identifiers, stray spaces, a v prefix, an underscore, and a
  // major one past the 64-bit maximum.
  for (auto text : {"", "1", "1.0", "1.0.14.2", "01.0.14", "1.00.14", "1.0.014", "1.0.-1", "1.0.x", "1.0.14-",
                    "1.0.14-rc..1", "1.0.14-01", "1.0.14+", "1.0.14+a..b", "1.0.14 ", " 1.0.14", "v1.0.14",
                    "1.0.14-rc_1", "18446744073709551616.0.0"}) {
    EXPECT_FALSE(parse_semantic_version(text)) << text;
  }
}

TEST(SemanticVersionParse, ManifestsMayWriteOneLeadingV) {
  EXPECT_EQ(parse_manifest_version("v1.0.15"), version("1.0.15"));
  EXPECT_EQ(parse_manifest_version("1.0.15"), version("1.0.15"));
  EXPECT_FALSE(parse_manifest_version("vv1.0.15"));
  EXPECT_FALSE(parse_manifest_version("V1.0.15"));
}

TEST(SemanticVersionOrder, FollowsPrecedence) {
  // Each version is lower than the next one.
  const std::vector<const char*> ascending{
      "0.9.99",        "1.0.0-alpha",      "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",
      "1.0.0-beta.2",  "1.0.0-beta.11",    "1.0.0-rc.1",    "1.0.0",            "1.0.9",
      "1.0.10",        "1.0.14",           "1.0.15-rc.1",   "1.0.15",           "1.1.0",
      "2.0.0",         "10.0.0"};
  // Each neighbouring pair is checked both ways, so < and > are tested separately. Numeric
  // identifiers compare as numbers, so beta.2 comes before beta.11, and a prerelease sorts below
  // its release.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_LT(version(ascending[i]), version(ascending[i + 1])) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(version(ascending[i + 1]), version(ascending[i])) << ascending[i + 1] << " > " << ascending[i];
  }
}

TEST(SemanticVersionOrder, BuildMetadataDoesNotCount) {
  EXPECT_EQ(version("1.0.15+a"), version("1.0.15+b"));
  EXPECT_EQ(version("1.0.15+a"), version("1.0.15"));
}

}  // namespace
}  // namespace tevra
