#pragma once
// Figures the local lesson writer finds in its material: a function plot
// when the text is about a known function, bars when it carries a small
// table of labelled numbers.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tevra::study {

struct FunctionFigure {
  nlohmann::json figure;  // kind "funcao"
  std::string formula;    // TeX of the first function, "f(x) = \\sin x"
};

// The plot of the function(s) the text talks about most (at most two),
// or none when it names no known function.
std::optional<FunctionFigure> function_figure(std::string_view text);

// Bars for the first run of three or more lines that each hold a label and
// a number ("2019: 35", "Norte | 12,5"), at most eight; none otherwise.
std::optional<nlohmann::json> bars_figure(std::string_view text, std::string_view caption);

}  // namespace tevra::study
