/*
 * Checks parse_manifest and select_package. A manifest needs a semantic version string and either
 * a top-level url and signature or a platforms object of entries holding both. notes and pub_date
 * are optional and must be strings. select_package walks the given keys in order and falls back to
 * the top-level package only when no key matches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/update/manifest.hpp"

namespace tevra {
namespace {

TEST(ManifestParse, ReadsTopLevelPackageNotesAndDate) {
  // The top-level url and signature become the package, and the unknown extra field is kept in
  // raw.
  auto manifest = parse_manifest(R"({"version": "v1.0.15", "notes": "Correções", "pub_date": "2024-05-01T12:00:00Z",
                                     "url": "https://example.com/tevra.deb", "signature": "sig", "extra": [1]})");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->version.to_string(), "1.0.15");
  EXPECT_EQ(manifest->notes, "Correções");
  EXPECT_EQ(manifest->pub_date, "2024-05-01T12:00:00Z");
  ASSERT_TRUE(manifest->package);
  EXPECT_EQ(manifest->package->url, "https://example.com/tevra.deb");
  EXPECT_EQ(manifest->package->signature, "sig");
  EXPECT_EQ(manifest->raw["extra"], nlohmann::json::array({1}));
}

TEST(ManifestParse, NotesAndDateAreOptional) {
  auto manifest = parse_manifest(R"({"version": "1.0.15", "platforms": {"linux-x86_64": {"url": "u", "signature": "s"}}})");
  ASSERT_TRUE(manifest);
  EXPECT_FALSE(manifest->notes);
  EXPECT_FALSE(manifest->pub_date);
  // Without a top-level url and signature there is no top-level package, only the platform entry.
  EXPECT_FALSE(manifest->package);
  EXPECT_EQ(manifest->platforms.at("linux-x86_64").url, "u");
}

TEST(ManifestParse, RefusesBodiesThatAreNotManifests) {
  // Each body breaks one rule. The failures are: not JSON or not an object, a missing, non-string
  // or non-three-part version, a missing or mistyped url, signature, notes or pub_date, a
  // malformed platforms value or entry, or text after the object.
  const std::vector<std::string> bodies{
      "",
      "<html>Service unavailable</html>",
      "null",
      R"(["1.0.15"])",
      R"({"url": "u", "signature": "s"})",
      R"({"version": 15, "url": "u", "signature": "s"})",
      R"({"version": "1.0", "url": "u", "signature": "s"})",
      R"({"version": "latest", "url": "u", "signature": "s"})",
      R"({"version": "1.0.15"})",
      R"({"version": "1.0.15", "url": "u"})",
      R"({"version": "1.0.15", "signature": "s"})",
      R"({"version": "1.0.15", "url": 1, "signature": "s"})",
      R"({"version": "1.0.15", "url": "u", "signature": null})",
      R"({"version": "1.0.15", "url": "u", "signature": "s", "notes": 3})",
      R"({"version": "1.0.15", "url": "u", "signature": "s", "pub_date": false})",
      R"({"version": "1.0.15", "platforms": []})",
      R"({"version": "1.0.15", "platforms": {"linux-x86_64": "https://x"}})",
      R"({"version": "1.0.15", "platforms": {"linux-x86_64": {"url": "u"}}})",
      R"({"version": "1.0.15", "url": "u", "signature": "s"} trailing)",
  };
  for (const auto& body : bodies) EXPECT_FALSE(parse_manifest(body)) << body;
}

TEST(ManifestPackage, ThePlatformKeysInOrderThenTheTopLevelPackage) {
  const std::vector<std::string> keys{"linux-x86_64-deb", "linux-x86_64"};
  auto both = parse_manifest(R"({"version": "1.0.15",
      "platforms": {"linux-x86_64": {"url": "plain", "signature": "s"},
                    "linux-x86_64-deb": {"url": "deb", "signature": "s"},
                    "windows-x86_64": {"url": "exe", "signature": "s"}}})");
  ASSERT_TRUE(both);
  // The order of the keys decides, not the manifest's order, so the -deb entry wins.
  EXPECT_EQ(select_package(*both, keys)->url, "deb");

  auto plain = parse_manifest(R"({"version": "1.0.15", "platforms": {"linux-x86_64": {"url": "plain", "signature": "s"}}})");
  EXPECT_EQ(select_package(*plain, keys)->url, "plain");

  auto other = parse_manifest(R"({"version": "1.0.15", "platforms": {"darwin-aarch64": {"url": "app", "signature": "s"}}})");
  // No matching key and no top-level package gives nothing.
  EXPECT_FALSE(select_package(*other, keys));

  auto top = parse_manifest(R"({"version": "1.0.15", "url": "top", "signature": "s",
      "platforms": {"linux-x86_64-deb": {"url": "deb", "signature": "s"}}})");
  // A matching platform entry is preferred even when a top-level package exists.
  EXPECT_EQ(select_package(*top, keys)->url, "deb");
  top->platforms.clear();
  EXPECT_EQ(select_package(*top, keys)->url, "top");
}

}  // namespace
}  // namespace tevra
