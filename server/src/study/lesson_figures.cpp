/*
 * Builds the two kinds of figure the local lesson writer can attach from its own material.
 * function_figure folds the text, counts how often each entry of the fixed function table is named
 * by its cues, and plots the one or two most named functions, taking the plot window from the
 * first. bars_figure scans the text with one regex for "label: number" rows and groups consecutive
 * matches that only separators divide. It turns the first group of at least three rows into a bar
 * chart. Both depend only on their arguments and return nothing when the text gives no match.
 */
#include "study/lesson_figures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <vector>

#include "common/text.hpp"
#include "study/text_analysis.hpp"
#include "study/texts.hpp"

namespace tevra::study {

namespace {

struct KnownFunction {
  std::string_view name;  // the figure's `nome`
  std::string_view label;
  std::string_view tex;
  // Cues are searched for in the output of fold, so a cue only hits when it appears in that form;
  // empty slots are skipped when counting.
  std::array<std::string_view, 4> cues;  // folded text that names it; "" unused
  // domain and range become the figure's dominio and imagem, but only for the most named function.
  std::array<double, 2> domain;
  std::array<double, 2> range;
};

// Table order breaks ties in function_figure, because the sort by count there is stable.
constexpr std::array<KnownFunction, 12> kFunctions{{
    {"sin", "sen(x)", "\\sin x", {"seno", "sen(", "sin(", "senoide"}, {-6.3, 6.3}, {-2, 2}},
    {"cos", "cos(x)", "\\cos x", {"cosseno", "cos(", "cosine", ""}, {-6.3, 6.3}, {-2, 2}},
    {"tan", "tan(x)", "\\tan x", {"tangente", "tan(", "tg(", ""}, {-6.3, 6.3}, {-4, 4}},
    {"log2", "log₂(x)", "\\log_{2} x", {"log_2", "log2", "base 2", ""}, {-1, 10}, {-4, 4}},
    {"ln", "ln(x)", "\\ln x", {"logaritmo natural", "ln(", "neperiano", ""}, {-1, 10}, {-4, 4}},
    {"log", "log(x)", "\\log_{10} x", {"logaritm", "log(", "log_{10}", "\\log"}, {-1, 10}, {-3, 3}},
    {"exp", "eˣ", "e^{x}", {"exponencia", "e^x", "e^{x}", ""}, {-3, 3}, {-1, 10}},
    {"sqrt", "√x", "\\sqrt{x}", {"raiz quadrada", "sqrt", "\\sqrt", ""}, {-1, 10}, {-1, 4}},
    {"quadratica", "x²", "x^{2}", {"quadratica", "parabola", "x^2", "x²"}, {-3, 3}, {-1, 9}},
    {"cubica", "x³", "x^{3}", {"cubica", "x^3", "x³", ""}, {-2.5, 2.5}, {-8, 8}},
    {"inversa", "1/x", "\\frac{1}{x}", {"1/x", "hiperbole", "\\frac{1}{x}", ""}, {-5, 5}, {-5, 5}},
    {"modulo", "|x|", "|x|", {"valor absoluto", "|x|", "funcao modulo", ""}, {-5, 5}, {-1, 5}},
}};

std::size_t count_of(std::string_view text, std::string_view cue) {
  std::size_t count = 0;
  // The search restarts one byte after each hit, so overlapping hits all count: "aaa" holds "aa"
  // twice.
  for (auto at = text.find(cue); at != std::string_view::npos; at = text.find(cue, at + 1)) {
    ++count;
  }
  return count;
}

struct Row {
  std::string label;
  double value;
};

// "label: number", "label | number" or "label = number": a label of one or
// two words, a number with an optional decimal point or comma and percent,
// not itself the label of the next row.
const std::regex& row_pattern() {
  // Built once, on first use, and shared by every later call.
  static const std::regex pattern(
      R"(((?:[^\s:|;=]+[ \t]){0,1}[^\s:|;=]+)\s*[:|=]\s*(-?\d+(?:[.,]\d+)?)%?(?![:\d]))");
  return pattern;
}

// Only white space, ";" and "," may stand between two rows of one table.
bool only_separators(std::string_view gap) {
  return std::all_of(gap.begin(), gap.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';' || c == ',';
  });
}

}  // namespace

std::optional<FunctionFigure> function_figure(std::string_view text) {
  std::string folded = fold(text);
  std::vector<std::pair<std::size_t, std::size_t>> hits;  // (count, index)
  for (std::size_t i = 0; i < kFunctions.size(); ++i) {
    std::size_t count = 0;
    for (std::string_view cue : kFunctions[i].cues) {
      if (!cue.empty()) count += count_of(folded, cue);
    }
    // Functions never named are left out, so hits is empty exactly when nothing is recognised.
    if (count > 0) hits.emplace_back(count, i);
  }
  if (hits.empty()) return std::nullopt;
  // Example: "seno" twice and "cos(" once give (2, sin) then (1, cos); the figure plots both, and
  // the formula is "f(x) = \sin x".
  std::stable_sort(hits.begin(), hits.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  if (hits.size() > 2) hits.resize(2);
  const KnownFunction& first = kFunctions[hits.front().second];
  nlohmann::json functions = nlohmann::json::array();
  std::string caption(texts::kFigureFunctionCaption);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const KnownFunction& known = kFunctions[hits[i].second];
    functions.push_back({{"nome", known.name}, {"a", 1}, {"b", 1}, {"rotulo", known.label}});
    // The labels follow the caption text, joined as " sen(x) e cos(x)" for two functions.
    caption += (i == 0 ? " " : " e ") + std::string(known.label);
  }
  nlohmann::json figure{{"kind", "funcao"},
                        {"caption", caption},
                        {"interativo", true},
                        {"funcoes", std::move(functions)},
                        {"dominio", first.domain},
                        {"imagem", first.range}};
  return FunctionFigure{std::move(figure), "f(x) = " + std::string(first.tex)};
}

std::optional<nlohmann::json> bars_figure(std::string_view text, std::string_view caption) {
  constexpr std::size_t kMinRows = 3;
  constexpr std::size_t kMaxBars = 8;
  std::vector<Row> run;
  std::size_t run_end = 0;
  // Closes the current run: fewer than three rows give nothing, and only the first eight become
  // bars.
  auto table = [&]() -> std::optional<nlohmann::json> {
    if (run.size() < kMinRows) return std::nullopt;
    nlohmann::json items = nlohmann::json::array();
    for (std::size_t i = 0; i < run.size() && i < kMaxBars; ++i) {
      items.push_back({{"rotulo", run[i].label}, {"valor", run[i].value}});
    }
    return nlohmann::json{{"kind", "barras"},
                          {"caption", std::string(texts::kFigureBarsCaption) + " " +
                                          std::string(caption)},
                          {"interativo", false},
                          {"itens", std::move(items)}};
  };
  for (std::cregex_iterator match(text.data(), text.data() + text.size(), row_pattern()), end;
       match != end; ++match) {
    auto start = static_cast<std::size_t>(match->position(0));
    // Any other text between this match and the previous row ends the run. A finished table is
    // returned at once; a short run is dropped and this match starts a new one.
    if (!run.empty() && !only_separators(text.substr(run_end, start - run_end))) {
      if (auto figure = table()) return figure;
      run.clear();
    }
    std::string number = match->str(2);
    // "12,5" becomes "12.5", so strtod reads 12.5.
    std::replace(number.begin(), number.end(), ',', '.');
    double value = std::strtod(number.c_str(), nullptr);
    // An overlong digit string makes strtod return infinity; such a row is skipped without ending
    // the run.
    if (!std::isfinite(value)) continue;
    run.push_back({match->str(1), value});
    run_end = start + static_cast<std::size_t>(match->length(0));
  }
  // Handles a run that lasts to the end of the text.
  return table();
}

}  // namespace tevra::study
