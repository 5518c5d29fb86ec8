/*
 * Checks the script that fires a window CustomEvent with a string detail, and that quotes and the
 * U+2028 separator in either value are escaped, so the output stays one dispatchEvent call.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/page/host_event.hpp"

namespace tevra {
namespace {

TEST(HostEventScript, DispatchesACustomEventWithTheDetail) {
  EXPECT_EQ(host_event_script("focus-widget:action", "open"),
            R"(window.dispatchEvent(new CustomEvent("focus-widget:action", { detail: "open" }));)");
}

TEST(HostEventScript, NoValueCanBreakOutOfItsLiteral) {
  auto script = host_event_script("x\")); alert(1); ((\"", "\u2028\")}); alert(2); //");
  EXPECT_EQ(script, R"(window.dispatchEvent(new CustomEvent("x\")); alert(1); ((\"", )"
                    R"({ detail: "\u2028\")}); alert(2); //" }));)");
}

}  // namespace
}  // namespace tevra
