/*
 * Tests the Content-Security-Policy built for the app's pages and the AssetResponder that attaches
 * it. ContentPolicy turns origins and script hashes into a fixed directive list and puts a
 * per-response nonce into script-src and style-src. app_content_policy takes the API origin from
 * the runtime settings and adds hashes of each window's injected script. The responder gives the
 * shell document a fresh nonce per response, writes it into every placeholder and adds no-store
 * caching. Other files come back unchanged and with no headers.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "core/assets/asset_responder.hpp"
#include "core/assets/bundled_assets.hpp"
#include "core/crypto/digest.hpp"
#include "core/page/injected_script.hpp"
#include "core/policy/app_policy.hpp"
#include "core/policy/content_policy.hpp"
#include "core/policy/nonce.hpp"

namespace tevra {
namespace {

// All three origins appear in connect-src in this order; media-src takes only the second and
// third.
const PolicyOrigins kOrigins{"http://ipc.localhost", "https://app.tevra.dev", "http://127.0.0.1:40123"};

TEST(ContentPolicy, ListsDirectivesAndSourcesInOrderWithHashesAndNonce) {
  // Hashes are passed without the "sha256-" prefix, which header_value adds, quoted, in the order
  // given.
  ContentPolicy policy(kOrigins, {"AAAA", "BBBB"});
  EXPECT_EQ(policy.header_value("N0nce=="),
            "default-src 'self'; "
            "script-src 'self' 'sha256-AAAA' 'sha256-BBBB' 'nonce-N0nce=='; "
            "style-src 'self' 'unsafe-inline' 'nonce-N0nce=='; "
            "img-src 'self' data: blob: https:; "
            "font-src 'self' data:; "
            "connect-src 'self' ipc: http://ipc.localhost https://app.tevra.dev http://127.0.0.1:40123; "
            "media-src 'self' blob: https://app.tevra.dev http://127.0.0.1:40123; "
            "frame-src 'self' about:; "
            "object-src 'none'; "
            "base-uri 'self'");
}

TEST(AppContentPolicy, TakesTheApiOriginFromTheSettingsAndHashesEveryInlineScript) {
  RuntimeSettings settings{"http://127.0.0.1:40123", false};
  auto text = app_content_policy(settings, bundled_assets().inline_script_hashes).header_value("n");

  EXPECT_NE(text.find("connect-src 'self' ipc: http://ipc.localhost https://app.tevra.dev http://127.0.0.1:40123;"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("media-src 'self' blob: https://app.tevra.dev http://127.0.0.1:40123;"), std::string::npos);
  EXPECT_EQ(text.find("8420"), std::string::npos) << "the build-time default leaked into the policy";
  // The injected script depends on the window label and the API origin, so main and focus each
  // need their own hash in the policy.
  for (auto label : {"main", "focus"}) {
    auto injected = sha256_base64(injected_script(label, settings.api_origin));
    EXPECT_NE(text.find("'sha256-" + injected + "'"), std::string::npos) << label;
  }
  auto theme_script = std::string(bundled_assets().inline_script_hashes[0]);
  // The bundle's theme hash must come directly before the nonce, as the last script-src hash.
  EXPECT_NE(text.find("'sha256-" + theme_script + "' 'nonce-n'"), std::string::npos);
}

TEST(Nonce, ReplacesEveryPlaceholder) {
  // Every placeholder is replaced, even two adjacent ones, and text without one is returned
  // unchanged.
  EXPECT_EQ(with_nonce("<script nonce=\"__TEVRA_CSP_NONCE__\"></script><link nonce=\"__TEVRA_CSP_NONCE__\">", "abc"),
            "<script nonce=\"abc\"></script><link nonce=\"abc\">");
  EXPECT_EQ(with_nonce("__TEVRA_CSP_NONCE____TEVRA_CSP_NONCE__", "n"), "nn");
  EXPECT_EQ(with_nonce("no placeholder", "n"), "no placeholder");
}

TEST(Nonce, IsFreshAndCarriesAtLeast128Bits) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    auto nonce = random_nonce();
    // 22 base64 characters plus "==" encode 16 bytes, which is 128 bits; all 64 draws must differ.
    EXPECT_TRUE(std::regex_match(nonce, std::regex("[A-Za-z0-9+/]{22}==")));
    seen.insert(nonce);
  }
  EXPECT_EQ(seen.size(), 64u);
}

class AssetResponderTest : public ::testing::Test {
 protected:
  const AssetTable& table = bundled_assets().table;
  ContentPolicy policy{kOrigins, {"HASH"}};
  // The responder gets the real bundled table, a policy with one placeholder hash and random_nonce
  // as its nonce source.
  AssetResponder responder{table, policy, random_nonce};

  // Returns the value of the first header with exactly this name, or an empty string when there is
  // none.
  static std::string header(const AssetResponse& response, const std::string& name) {
    for (const auto& [key, value] : response.headers) {
      if (key == name) return value;
    }
    return {};
  }
  static std::string nonce_of(const std::string& policy_text) {
    std::smatch match;
    // The nonce is read from script-src; the tests then expect the same value in style-src and in
    // the body.
    std::regex_search(policy_text, match, std::regex("script-src [^;]*'nonce-([^']+)'"));
    return match[1];
  }
};

TEST_F(AssetResponderTest, ShellDocumentCarriesPolicyAndItsNonceInEveryPlaceholder) {
  auto response = responder.respond("/");
  EXPECT_EQ(response.content_type, "text/html");
  auto policy_text = header(response, "Content-Security-Policy");
  auto nonce = nonce_of(policy_text);
  ASSERT_FALSE(nonce.empty()) << policy_text;
  EXPECT_NE(policy_text.find("style-src 'self' 'unsafe-inline' 'nonce-" + nonce + "'"), std::string::npos);
  // No placeholder may remain, and the script and stylesheet tags in the body must carry the
  // header's nonce.
  EXPECT_EQ(response.body.find(kNoncePlaceholder), std::string::npos);
  EXPECT_NE(response.body.find("src=\"/assets/index-Fx7q2LmA.js\" nonce=\"" + nonce + "\""), std::string::npos);
  EXPECT_NE(response.body.find("href=\"/assets/index-Bw3k9ZpD.css\" nonce=\"" + nonce + "\""), std::string::npos);
  EXPECT_EQ(header(response, "Cache-Control"), "no-store");
}

TEST_F(AssetResponderTest, EachResponseGetsItsOwnNonce) {
  auto first = responder.respond("/index.html");
  auto second = responder.respond("/index.html");
  auto first_nonce = nonce_of(header(first, "Content-Security-Policy"));
  auto second_nonce = nonce_of(header(second, "Content-Security-Policy"));
  EXPECT_NE(first_nonce, second_nonce);
  // The second body must not contain the first nonce, so the shell document is rebuilt for each
  // response.
  EXPECT_EQ(second.body.find(first_nonce), std::string::npos);
}

TEST_F(AssetResponderTest, UnknownRoutesGetTheShellDocumentWithItsPolicy) {
  // A missing asset path falls back to the shell document, so it gets HTML with a policy header
  // rather than an error.
  auto response = responder.respond("/assets/missing-1234.js");
  EXPECT_EQ(response.content_type, "text/html");
  EXPECT_FALSE(header(response, "Content-Security-Policy").empty());
}

// Files other than the shell come back byte for byte as table.read returns them, with no headers
// at all.
TEST_F(AssetResponderTest, OtherFilesCarryNoPolicyAndAreServedAsPacked) {
  for (auto path : {"/assets/index-Fx7q2LmA.js", "/assets/index-Bw3k9ZpD.css", "/build.json",
                    "/assets/fixture-sans-400-normal.woff2"}) {
    auto response = responder.respond(path);
    EXPECT_TRUE(response.headers.empty()) << path;
    EXPECT_EQ(response.body, table.read(*table.find(path))) << path;
  }
  EXPECT_EQ(responder.respond("/assets/index-Fx7q2LmA.js").content_type, "text/javascript");
}

}  // namespace
}  // namespace tevra
