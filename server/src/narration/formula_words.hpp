#pragma once
// Mathematics read aloud: the LaTeX of a lesson's formulas as Portuguese
// words ("\frac{a}{b}" as "a sobre b", "x^2" as "x ao quadrado", roots,
// Greek letters, the usual functions and relations).

#include <optional>
#include <string>
#include <string_view>

namespace tevra::narration {

// The formula in words, or nothing when it holds something the reader does
// not know (the script then says "fórmula" in its place).
std::optional<std::string> formula_in_words(std::string_view latex);

}  // namespace tevra::narration
