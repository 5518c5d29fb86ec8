#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/config/origin.hpp"
#include "core/config/runtime_settings.hpp"
#include "tevra_deployment.hpp"

namespace tevra {
namespace {

TEST(AppOrigin, AcceptsOnlyTheAppsSchemeAndHost) {
  for (auto url : {"tevra://localhost/index.html", "tevra://localhost", "TEVRA://LocalHost/#/estudo",
                   "tevra://localhost?x=1"}) {
    EXPECT_TRUE(is_app_origin_url(url)) << url;
  }
  for (auto url : {"tevra://localhost.evil.example/", "tevra://localhost@evil.example/", "tevra://evil/",
                   "tevra://localhost:8080/", "https://localhost/", "http://tevra.localhost/",
                   "tevra:localhost", "tevra:///localhost", "about:blank", "", "tevra://localhost\\@x/"}) {
    EXPECT_FALSE(is_app_origin_url(url)) << url;
  }
}

TEST(HttpOrigin, AcceptsExactOriginsOnly) {
  EXPECT_EQ(parse_http_origin("http://127.0.0.1:8420")->serialize(), "http://127.0.0.1:8420");
  EXPECT_EQ(parse_http_origin("https://API.example.com/")->serialize(), "https://api.example.com");
  EXPECT_EQ(parse_http_origin("http://[::1]:9000")->serialize(), "http://[::1]:9000");
  // Paths, queries, userinfo, text after the host such as a semicolon or a quoted token, other
  // schemes, an empty host, ports 0, 65536 or with a leading zero, and a missing scheme all give
  // nullopt.
  for (auto text : {"http://127.0.0.1:8420/api/v1", "http://a.example; script-src *", "http://a.example 'unsafe-eval'",
                    "ftp://a.example", "http://", "http://a.example:0", "http://a.example:65536",
                    "http://a.example:08420", "http://user@a.example", "http://a.example?x", "127.0.0.1:8420"}) {
    EXPECT_EQ(parse_http_origin(text), std::nullopt) << text;
  }
}

RuntimeSettings settings_with(std::map<std::string, std::string> environment) {
  // The lambda holds its own copy of the map, so the c_str pointers it returns stay valid for as
  // long as the lookup exists.
  return resolve_runtime_settings([environment](const char* name) -> const char* {
    auto match = environment.find(name);
    return match == environment.end() ? nullptr : match->second.c_str();
  });
}

TEST(RuntimeSettings, ApiOriginDefaultsToTheDeploymentValue) {
  EXPECT_EQ(settings_with({}).api_origin, deployment::kApiOrigin);
  // An empty variable counts as unset.
  EXPECT_EQ(settings_with({{"TEVRA_API_ORIGIN", ""}}).api_origin, deployment::kApiOrigin);
}

TEST(RuntimeSettings, EnvironmentOverridesTheApiOrigin) {
  // The trailing slash is dropped, matching parse_http_origin's serialization.
  EXPECT_EQ(settings_with({{"TEVRA_API_ORIGIN", "http://127.0.0.1:40123/"}}).api_origin, "http://127.0.0.1:40123");
}

TEST(RuntimeSettings, RefusesAnOverrideThatIsNotAnOrigin) {
  // A value that is not an exact origin throws invalid_argument instead of falling back to the
  // default.
  EXPECT_THROW(settings_with({{"TEVRA_API_ORIGIN", "http://x; script-src 'unsafe-inline'"}}), std::invalid_argument);
}

TEST(RuntimeSettings, ConsoleCopyNeedsTheExactSwitch) {
  // Only the exact value 1 turns the console copy on.
  EXPECT_TRUE(settings_with({{"TEVRA_CONSOLE_TO_STDOUT", "1"}}).console_to_stdout);
  EXPECT_FALSE(settings_with({{"TEVRA_CONSOLE_TO_STDOUT", "0"}}).console_to_stdout);
  EXPECT_FALSE(settings_with({}).console_to_stdout);
}

}  // namespace
}  // namespace tevra
