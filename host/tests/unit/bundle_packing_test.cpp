/*
 * Checks the packed bundle against the fixture dist directory and tests the helpers used while
 * packing. Every regular file on disk must be in the table, read back identical and typed by its
 * extension, and the table must hold no extra entries. The inline-script cases show how bodies are
 * picked out. Scripts with a src attribute are skipped, and attribute values and HTML comments are
 * ignored. Tag names match in any case, and CR and CRLF become LF.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/assets/bundled_assets.hpp"
#include "core/assets/content_type.hpp"
#include "core/assets/inline_scripts.hpp"
#include "core/crypto/digest.hpp"

namespace tevra {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BundlePacking, EveryFileOfTheBundleComesBackByteForByte) {
  const fs::path dist = TEVRA_FIXTURE_DIST;
  const auto& table = bundled_assets().table;
  std::size_t files_on_disk = 0;
  for (const auto& item : fs::recursive_directory_iterator(dist)) {
    if (!item.is_regular_file()) continue;
    ++files_on_disk;
    // Table paths are rooted and use forward slashes, so "assets/a.js" under dist is looked up as
    // "/assets/a.js".
    auto path = "/" + item.path().lexically_relative(dist).generic_string();
    const auto* entry = table.find(path);
    ASSERT_NE(entry, nullptr) << path;
    EXPECT_EQ(table.read(*entry), read_file(item.path())) << path;
    EXPECT_EQ(entry->content_type, content_type_for_path(path)) << path;
  }
  // The count comparison catches table entries with no file on disk, which the loop alone cannot
  // see.
  EXPECT_EQ(table.entries().size(), files_on_disk);
}

TEST(BundlePacking, HashesTheShellDocumentsInlineThemeScript) {
  const std::string theme_script =
      R"(document.documentElement.dataset.theme = localStorage.getItem("fixture-theme") || "noite";)";
  // The shell document has exactly one inline script, and its hash is of the text between the
  // tags.
  ASSERT_EQ(bundled_assets().inline_script_hashes.size(), 1u);
  EXPECT_EQ(bundled_assets().inline_script_hashes[0], sha256_base64(theme_script));
}

TEST(Digest, Sha256MatchesTheStandardVector) {
  EXPECT_EQ(sha256_base64("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
}

struct ScriptsCase {
  std::string name;
  std::string html;
  std::vector<std::string> scripts;
};

class InlineScripts : public ::testing::TestWithParam<ScriptsCase> {};

TEST_P(InlineScripts, FindsExactlyTheInlineScriptBodies) {
  EXPECT_EQ(inline_scripts(GetParam().html), GetParam().scripts);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, InlineScripts,
    ::testing::Values(
        ScriptsCase{"external_only", R"(<script type="module" src="/a.js"></script>)", {}},
        ScriptsCase{"inline_and_external",
                    R"(<head><script>a()</script><script src='/b.js' nonce="x"></script><SCRIPT>b()</SCRIPT></head>)",
                    {"a()", "b()"}},
        ScriptsCase{"attribute_with_angle_bracket", R"(<script data-x="1>2">c()</script>)", {"c()"}},
        ScriptsCase{"src_in_another_attribute_value", R"(<script data-note="src=x">d()</script>)", {"d()"}},
        ScriptsCase{"commented_out", "<!-- <script>e()</script> --><script>f()</script>", {"f()"}},
        ScriptsCase{"line_breaks_normalised", "<script>\r\ng()\rh()\n</script>", {"\ng()\nh()\n"}},
        ScriptsCase{"not_a_script_tag", "<scripts>x</scripts><noscript>y</noscript>", {}},
        ScriptsCase{"empty_body", "<script></script>", {""}}),
    [](const auto& test) { return test.param.name; });

// A script tag with no closing tag throws invalid_argument instead of yielding a partial body.
TEST(InlineScripts, RefusesAnUnterminatedScript) {
  EXPECT_THROW(inline_scripts("<script>a()"), std::invalid_argument);
}

}  // namespace
}  // namespace tevra
