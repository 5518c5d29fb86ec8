/*
 * Tests the bundled asset table's path resolution, its checks at construction and on reading, and
 * the extension-based content types. The lookup cases show how resolution falls back. Exact table
 * paths are served, and a query or fragment is ignored. Anything else resolves to the shell
 * document /index.html: client routes, case changes, trailing slashes, dot segments, percent
 * escapes, backslashes, an embedded NUL, double or missing leading slashes.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "core/assets/asset_table.hpp"
#include "core/assets/bundled_assets.hpp"
#include "core/assets/content_type.hpp"

namespace tevra {
namespace {

struct LookupCase {
  std::string request;
  std::string served;
};

class AssetLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(AssetLookup, ServesTableFileOrShellDocument) {
  const auto& table = bundled_assets().table;
  EXPECT_EQ(table.resolve(GetParam().request).path, GetParam().served) << "request " << GetParam().request;
}

INSTANTIATE_TEST_SUITE_P(
    FixtureBundle, AssetLookup,
    ::testing::Values(
        LookupCase{"/", "/index.html"},
        LookupCase{"", "/index.html"},
        LookupCase{"/index.html", "/index.html"},
        LookupCase{"/build.json", "/build.json"},
        LookupCase{"/assets/index-Fx7q2LmA.js", "/assets/index-Fx7q2LmA.js"},
        LookupCase{"/assets/index-Fx7q2LmA.js?v=2", "/assets/index-Fx7q2LmA.js"},
        LookupCase{"/assets/index-Fx7q2LmA.js#top", "/assets/index-Fx7q2LmA.js"},
        LookupCase{"/?route=#/estudo", "/index.html"},
        // Client routes and unknown files get the shell document.
        LookupCase{"/estudo/trilhas/42", "/index.html"},
        LookupCase{"/assets/unknown-0000.js", "/index.html"},
        LookupCase{"/assets/", "/index.html"},
        LookupCase{"/BUILD.JSON", "/index.html"},
        LookupCase{"/build.json/", "/index.html"},
        // Tricks that would name another table file are never resolved.
        LookupCase{"/assets/../build.json", "/index.html"},
        LookupCase{"/assets/..", "/index.html"},
        LookupCase{"/build%2Ejson", "/index.html"},
        LookupCase{"/assets/%2e%2e/build.json", "/index.html"},
        LookupCase{"/assets\\index-Fx7q2LmA.js", "/index.html"},
        LookupCase{std::string("/build.json\0", 12), "/index.html"},
        LookupCase{"//build.json", "/index.html"},
        LookupCase{"build.json", "/index.html"},
        LookupCase{"/etc/passwd", "/index.html"}));

// Each array differs from a valid table in one way: path order (/index.html before /a.js), the
// numbers of its /index.html entry against the 8-byte blob, or no /index.html at all. Each must be
// refused with invalid_argument.
TEST(AssetTable, RefusesTablesItCannotServeFrom) {
  const std::array<unsigned char, 8> blob{};
  const std::array<AssetEntry, 2> unsorted{{{"/index.html", 0, 1, 1, "text/html"}, {"/a.js", 1, 1, 1, "text/javascript"}}};
  const std::array<AssetEntry, 1> outside{{{"/index.html", 4, 5, 1, "text/html"}}};
  const std::array<AssetEntry, 1> no_shell{{{"/a.js", 0, 1, 1, "text/javascript"}}};
  EXPECT_THROW(AssetTable(unsorted, blob), std::invalid_argument);
  EXPECT_THROW(AssetTable(outside, blob), std::invalid_argument);
  EXPECT_THROW(AssetTable(no_shell, blob), std::invalid_argument);
}

// Construction accepts these four bytes; only reading them throws, so corrupt data surfaces as
// runtime_error rather than as a served body.
TEST(AssetTable, CorruptCompressedBytesThrowInsteadOfServingGarbage) {
  const std::array<unsigned char, 4> blob{0xde, 0xad, 0xbe, 0xef};
  const std::array<AssetEntry, 1> entries{{{"/index.html", 0, 4, 100, "text/html"}}};
  AssetTable table(entries, blob);
  EXPECT_THROW(table.read(entries[0]), std::runtime_error);
}

// The match ignores case (.CSS gives text/css), and a dot in a directory name does not count.
// Unknown or missing extensions fall back to application/octet-stream.
TEST(ContentType, FollowsTheExtension) {
  EXPECT_EQ(content_type_for_path("/index.html"), "text/html");
  EXPECT_EQ(content_type_for_path("/assets/index-Dn5ZaOGJ.js"), "text/javascript");
  EXPECT_EQ(content_type_for_path("/assets/index-Dn5ZaOGJ.CSS"), "text/css");
  EXPECT_EQ(content_type_for_path("/manifest.webmanifest"), "application/manifest+json");
  EXPECT_EQ(content_type_for_path("/assets/inter-latin-400-normal.woff2"), "font/woff2");
  EXPECT_EQ(content_type_for_path("/favicon.svg"), "image/svg+xml");
  EXPECT_EQ(content_type_for_path("/assets.d/LICENSE"), "application/octet-stream");
  EXPECT_EQ(content_type_for_path("/assets/archive.xyz"), "application/octet-stream");
}

}  // namespace
}  // namespace tevra
