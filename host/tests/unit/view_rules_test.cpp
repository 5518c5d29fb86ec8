/*
 * Checks how the web view treats URLs: a navigation may stay in the view, open outside or be
 * refused, and in every listed case a new-window request is never allowed in the view. It also
 * checks the capture rule for the app's own pages.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/page/view_rules.hpp"

namespace tevra {
namespace {

// One row per URL, giving the expected verdict for an in-view navigation and for a new-window
// request.
struct NavigationCase {
  std::string url;
  NavigationVerdict navigation;
  NavigationVerdict new_window;
};

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, StaysInTheAppOrOpensOutsideOrIsRefused) {
  EXPECT_EQ(classify_navigation(GetParam().url), GetParam().navigation) << GetParam().url;
  EXPECT_EQ(classify_new_window(GetParam().url), GetParam().new_window) << GetParam().url;
}

constexpr auto Allow = NavigationVerdict::Allow;
constexpr auto Outside = NavigationVerdict::OpenExternally;
constexpr auto Refuse = NavigationVerdict::Refuse;

INSTANTIATE_TEST_SUITE_P(
    Urls, Navigation,
    ::testing::Values(NavigationCase{"tevra://localhost/index.html#/trabalho", Allow, Refuse},
                      NavigationCase{"blob:tevra://localhost/5b1c2d7e-0000-4000-8000-000000000000", Allow, Refuse},
                      NavigationCase{"about:blank", Allow, Refuse},
                      NavigationCase{"about:srcdoc", Allow, Refuse},
                      NavigationCase{"https://example.com/", Outside, Outside},
                      NavigationCase{"http://127.0.0.1:8420/api/v1/docs", Outside, Outside},
                      NavigationCase{"mailto:ana@example.com", Outside, Outside},
                      NavigationCase{"tel:+5511", Outside, Outside},
                      NavigationCase{"tevra://elsewhere/index.html", Refuse, Refuse},
                      NavigationCase{"blob:https://example.com/x", Refuse, Refuse},
                      NavigationCase{"file:///etc/passwd", Refuse, Refuse},
                      NavigationCase{"data:text/html,<p>x</p>", Refuse, Refuse},
                      NavigationCase{"javascript:void(0)", Refuse, Refuse},
                      NavigationCase{"about:config", Refuse, Refuse}));

TEST(MediaCapture, OnlyTheMicrophoneForTheAppsOwnPages) {
  constexpr auto app = "tevra://localhost/index.html";
  // Only the request with just the first of the three flags set passes, and only for an app page.
  EXPECT_TRUE(allows_media_capture(app, {true, false, false}));
  EXPECT_FALSE(allows_media_capture(app, {true, true, false}));
  EXPECT_FALSE(allows_media_capture(app, {false, true, false}));
  EXPECT_FALSE(allows_media_capture(app, {true, false, true}));
  EXPECT_FALSE(allows_media_capture(app, {false, false, false}));
  EXPECT_FALSE(allows_media_capture("https://example.com/", {true, false, false}));
}

}  // namespace
}  // namespace tevra
