/*
 * Checks the script injected into each page. It defines __TEVRA_WINDOW__ as the window label,
 * freezes an object holding the API origin, uses the tevra WebKit message handler, and leaves no
 * '@' template marker. Both values are written as JSON string literals, so a quote in a label is
 * escaped rather than ending the string.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/page/injected_script.hpp"

namespace tevra {
namespace {

TEST(InjectedScript, CarriesTheWindowLabelAndApiOriginAsJsonLiterals) {
  auto script = injected_script("main", "http://127.0.0.1:40123");
  EXPECT_NE(script.find(R"(define("__TEVRA_WINDOW__", "main");)"), std::string::npos);
  EXPECT_NE(script.find(R"(Object.freeze({ apiOrigin: "http://127.0.0.1:40123" }))"), std::string::npos);
  EXPECT_NE(script.find(R"(window.webkit.messageHandlers["tevra"])"), std::string::npos);
  EXPECT_EQ(script.find('@'), std::string::npos) << "a template marker was left in the script";
}

TEST(InjectedScript, ValuesCannotBreakOutOfTheirLiterals) {
  auto script = injected_script("x\"); alert(1); (\"", "http://a");
  EXPECT_NE(script.find(R"("x\"); alert(1); (\"")"), std::string::npos);
}

}  // namespace
}  // namespace tevra
