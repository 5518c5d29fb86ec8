/*
 * Turns a LaTeX formula into Portuguese words for narration, or gives nothing when any part of it
 * is not understood. Reader walks the text with one cursor: read_sequence reads tokens up to its
 * closing character, read_token handles one character or number, and read_command handles a
 * backslash command, calling read_argument, read_bounds and the other readers for what it takes.
 * Each reader appends words to a vector and returns false on anything it cannot read, and that
 * false runs up to formula_in_words, which joins the words.
 */
#include "narration/formula_words.hpp"

#include <cctype>
#include <map>
#include <vector>

namespace tevra::narration {

namespace {

// Deeper nesting than any lesson writes is read as unreadable rather than
// followed down the stack.
constexpr int kMaxDepth = 32;

// Built once on first use; keys are command names without the backslash, and several spellings
// share one reading, as le and leq do.
const std::map<std::string, std::string, std::less<>>& word_commands() {
  static const std::map<std::string, std::string, std::less<>> words = {
      {"cdot", "vezes"}, {"times", "vezes"}, {"div", "dividido por"},
      {"pm", "mais ou menos"}, {"mp", "menos ou mais"},
      {"le", "menor ou igual a"}, {"leq", "menor ou igual a"},
      {"ge", "maior ou igual a"}, {"geq", "maior ou igual a"},
      {"ne", "diferente de"}, {"neq", "diferente de"}, {"approx", "aproximadamente"},
      {"equiv", "equivale a"}, {"to", "tende a"}, {"rightarrow", "tende a"},
      {"Rightarrow", "implica"}, {"implies", "implica"}, {"iff", "se e somente se"},
      {"infty", "infinito"}, {"in", "pertence a"}, {"notin", "não pertence a"},
      {"subset", "contido em"}, {"cup", "união"}, {"cap", "interseção"},
      {"forall", "para todo"}, {"exists", "existe"}, {"partial", "derivada parcial"},
      {"degree", "graus"}, {"circ", "graus"}, {"percent", "por cento"}, {"ldots", "e assim por diante"},
      {"cdots", "e assim por diante"}, {"dots", "e assim por diante"},
      {"sin", "seno de"}, {"cos", "cosseno de"}, {"tan", "tangente de"}, {"tg", "tangente de"},
      {"sec", "secante de"}, {"csc", "cossecante de"}, {"cot", "cotangente de"},
      {"arcsin", "arco seno de"}, {"arccos", "arco cosseno de"}, {"arctan", "arco tangente de"},
      {"log", "logaritmo de"}, {"ln", "logaritmo natural de"}, {"exp", "exponencial de"},
      {"max", "máximo de"}, {"min", "mínimo de"},
      {"alpha", "alfa"}, {"beta", "beta"}, {"gamma", "gama"}, {"Gamma", "gama"},
      {"delta", "delta"}, {"Delta", "delta"}, {"epsilon", "épsilon"}, {"varepsilon", "épsilon"},
      {"zeta", "zeta"}, {"eta", "eta"}, {"theta", "teta"}, {"Theta", "teta"}, {"iota", "iota"},
      {"kappa", "capa"}, {"lambda", "lambda"}, {"Lambda", "lambda"}, {"mu", "mi"}, {"nu", "ni"},
      {"xi", "csi"}, {"pi", "pi"}, {"Pi", "pi"}, {"rho", "rô"}, {"sigma", "sigma"},
      {"Sigma", "sigma"}, {"tau", "tau"}, {"phi", "fi"}, {"varphi", "fi"}, {"Phi", "fi"},
      {"chi", "qui"}, {"psi", "psi"}, {"Psi", "psi"}, {"omega", "ômega"}, {"Omega", "ômega"},
  };
  return words;
}

// Commands that only shape the page and say nothing.
bool is_silent_command(std::string_view name) {
  // The one-character names here come from commands such as \, or \{, which command_name reads as
  // a single non-letter.
  static constexpr std::string_view kSilent[] = {
      "left", "right", "big", "Big", "bigg", "Bigg", "displaystyle", "textstyle", "quad",
      "qquad", ",", ";", ":", "!", " ", "{", "}", "limits", "nolimits", "|"};
  for (std::string_view silent : kSilent) {
    if (name == silent) return true;
  }
  return false;
}

// Their braced argument is read by read_plain_text as literal text, not as formula.
bool is_text_command(std::string_view name) {
  static constexpr std::string_view kText[] = {"text", "mathrm", "mathbf", "mathit", "textbf",
                                               "textit", "operatorname", "mbox", "mathsf"};
  for (std::string_view text : kText) {
    if (name == text) return true;
  }
  return false;
}

class Reader {
public:
  // Keeps only a view, so the string passed in must outlive the Reader.
  explicit Reader(std::string_view latex) : text_(latex) {}

  // The '\0' end means no closing character is awaited, so the top-level sequence succeeds only by
  // reaching the end of the text.
  bool read_all(std::vector<std::string>& words) {
    if (!read_sequence(words, '\0', 0)) return false;
    return at_ == text_.size();
  }

private:
  bool done() const { return at_ >= text_.size(); }
  char peek() const { return text_[at_]; }

  void skip_spaces() {
    while (!done() && std::isspace(static_cast<unsigned char>(peek()))) ++at_;
  }

  std::string command_name() {
    // at_ is just past the backslash.
    std::size_t start = at_;
    while (!done() && std::isalpha(static_cast<unsigned char>(peek()))) ++at_;
    // A backslash before a non-letter names a one-character command, as in \, or \\; a backslash
    // at the very end yields an empty name, which no branch of read_command accepts.
    if (at_ == start && !done()) ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  // One argument: a braced group or a single token.
  bool read_argument(std::vector<std::string>& words, int depth) {
    skip_spaces();
    if (done()) return false;
    if (peek() == '{') {
      ++at_;
      return read_sequence(words, '}', depth + 1);
    }
    // A bare argument is one token, and a digit run is a single token, so x^23 raises x to 23
    // while x^ab raises only a.
    return read_token(words, depth + 1);
  }

  bool read_optional_argument(std::vector<std::string>& words, int depth) {
    skip_spaces();
    // No bracket is a success that adds nothing, so \sqrt{x} reaches read_command with an empty
    // index.
    if (done() || peek() != '[') return true;
    ++at_;
    return read_sequence(words, ']', depth + 1);
  }

  // A braced group's letters as plain text.
  bool read_plain_text(std::vector<std::string>& words) {
    skip_spaces();
    if (done() || peek() != '{') return false;
    // Takes the group up to the first closing brace and refuses a backslash or brace inside it, so
    // \text{a{b}} fails instead of nesting; an empty group succeeds and adds no word.
    std::size_t close = text_.find('}', at_);
    if (close == std::string_view::npos) return false;
    std::string_view inside = text_.substr(at_ + 1, close - at_ - 1);
    if (inside.find('\\') != std::string_view::npos || inside.find('{') != std::string_view::npos) {
      return false;
    }
    if (!inside.empty()) words.emplace_back(inside);
    at_ = close + 1;
    return true;
  }

  static std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& word : words) {
      if (word.empty()) continue;
      if (!out.empty()) out += ' ';
      out += word;
    }
    return out;
  }

  bool read_power(std::vector<std::string>& words, int depth) {
    std::vector<std::string> exponent;
    if (!read_argument(exponent, depth)) return false;
    std::string power = joined(exponent);
    // Compared after joining: x^2 and x^{2} both give ao quadrado, while x^{n+1} gives elevado a n
    // mais 1.
    if (power == "2") {
      words.emplace_back("ao quadrado");
    } else if (power == "3") {
      words.emplace_back("ao cubo");
    } else {
      words.push_back("elevado a " + power);
    }
    return true;
  }

  // Sums, integrals and limits read their bounds as "de ... até ...".
  bool read_bounds(std::vector<std::string>& words, int depth) {
    // Loops so both bounds may come, in either order: \sum_{i=1}^{n} gives somatório, de i igual a
    // 1, até n.
    while (true) {
      skip_spaces();
      if (done() || (peek() != '_' && peek() != '^')) return true;
      bool lower = peek() == '_';
      ++at_;
      std::vector<std::string> bound;
      if (!read_argument(bound, depth)) return false;
      words.push_back((lower ? "de " : "até ") + joined(bound));
    }
  }

  bool read_command(std::vector<std::string>& words, int depth) {
    std::string name = command_name();
    if (is_silent_command(name)) return true;
    if (name == "\\") {
      words.emplace_back(",");
      return true;
    }
    if (name == "frac" || name == "dfrac" || name == "tfrac") {
      std::vector<std::string> top, bottom;
      if (!read_argument(top, depth) || !read_argument(bottom, depth)) return false;
      // \frac{1}{2} reads as 1 sobre 2.
      words.push_back(joined(top) + " sobre " + joined(bottom));
      return true;
    }
    if (name == "sqrt") {
      std::vector<std::string> index, radicand;
      if (!read_optional_argument(index, depth) || !read_argument(radicand, depth)) return false;
      std::string degree = joined(index);
      // No index and index 2 read alike; \sqrt[4]{x} gives raiz de índice 4 de x.
      if (degree.empty() || degree == "2") {
        words.push_back("raiz quadrada de " + joined(radicand));
      } else if (degree == "3") {
        words.push_back("raiz cúbica de " + joined(radicand));
      } else {
        words.push_back("raiz de índice " + degree + " de " + joined(radicand));
      }
      return true;
    }
    if (name == "sum" || name == "int" || name == "prod") {
      words.emplace_back(name == "sum" ? "somatório" : name == "int" ? "integral" : "produtório");
      return read_bounds(words, depth);
    }
    if (name == "lim") {
      words.emplace_back("limite");
      skip_spaces();
      // Only a lower bound is read here: \lim_{x \to 0} f gives limite quando x tende a 0 de f.
      if (!done() && peek() == '_') {
        ++at_;
        std::vector<std::string> approach;
        if (!read_argument(approach, depth)) return false;
        words.push_back("quando " + joined(approach) + " de");
      }
      return true;
    }
    if (is_text_command(name)) return read_plain_text(words);
    auto word = word_commands().find(name);
    // An unknown command makes the whole formula unreadable rather than being skipped.
    if (word == word_commands().end()) return false;
    words.push_back(word->second);
    return true;
  }

  bool read_token(std::vector<std::string>& words, int depth) {
    // Each braced group or argument adds one to depth, and this check together with the one in
    // read_sequence stops recursion past kMaxDepth.
    if (depth > kMaxDepth) return false;
    skip_spaces();
    if (done()) return false;
    char c = peek();
    if (c == '\\') {
      ++at_;
      return read_command(words, depth);
    }
    if (c == '{') {
      ++at_;
      std::vector<std::string> group;
      if (!read_sequence(group, '}', depth + 1)) return false;
      words.push_back(joined(group));
      return true;
    }
    if (c == '^') {
      ++at_;
      return read_power(words, depth);
    }
    if (c == '_') {
      ++at_;
      std::vector<std::string> index;
      if (!read_argument(index, depth)) return false;
      // A subscript outside a sum, integral or limit is read as an index: a_1 gives a índice 1.
      words.push_back("índice " + joined(index));
      return true;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t start = at_;
      // A '.' or ',' joins the number only before another digit, so 3.14 is one token read as
      // 3,14, while the dot in 3. ends the number and is then read as nothing.
      while (!done() && (std::isdigit(static_cast<unsigned char>(peek())) ||
                         ((peek() == '.' || peek() == ',') && at_ + 1 < text_.size() &&
                          std::isdigit(static_cast<unsigned char>(text_[at_ + 1]))))) {
        ++at_;
      }
      std::string number(text_.substr(start, at_ - start));
      for (char& digit : number) {
        if (digit == '.') digit = ',';
      }
      words.push_back(std::move(number));
      return true;
    }
    if (std::isalpha(static_cast<unsigned char>(c))) {
      // Letters are read one by one, so ab gives a b.
      words.emplace_back(1, c);
      ++at_;
      return true;
    }
    // The cursor moves past the character before the switch, and any character not listed below
    // fails the whole formula.
    ++at_;
    switch (c) {
      case '+': words.emplace_back("mais"); return true;
      case '-': words.emplace_back("menos"); return true;
      case '=': words.emplace_back("igual a"); return true;
      case '<': words.emplace_back("menor que"); return true;
      case '>': words.emplace_back("maior que"); return true;
      case '*': words.emplace_back("vezes"); return true;
      case '/': words.emplace_back("sobre"); return true;
      case '!': words.emplace_back("fatorial"); return true;
      case '\'': words.emplace_back("linha"); return true;
      case '%': words.emplace_back("por cento"); return true;
      case ',': case ';': words.emplace_back(","); return true;
      // Brackets, bars, dots and alignment marks are read as nothing.
      case '(': case ')': case '[': case ']': case '|': case '.': case '&': case '~':
        return true;
      default: return false;
    }
  }

  bool read_sequence(std::vector<std::string>& words, char end, int depth) {
    if (depth > kMaxDepth) return false;
    while (true) {
      skip_spaces();
      // Running out of text is success only at the top level; an unclosed group or bracket fails.
      if (done()) return end == '\0';
      if (end != '\0' && peek() == end) {
        ++at_;
        return true;
      }
      // A closing brace that is not this sequence's end, as at the top level or inside [ ], fails.
      if (peek() == '}') return false;
      if (!read_token(words, depth)) return false;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<std::string> formula_in_words(std::string_view latex) {
  std::vector<std::string> words;
  Reader reader(latex);
  if (!reader.read_all(words)) return std::nullopt;
  std::string out;
  for (const auto& word : words) {
    if (word.empty()) continue;
    if (word == ",") {
      // Comma words attach to the word before with no space, so the words a , b give a, b, and a
      // comma before any word is dropped.
      if (!out.empty()) out += ',';
      continue;
    }
    if (!out.empty()) out += ' ';
    out += word;
  }
  // A formula of only silent parts, such as \quad or (), reads as nothing.
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace tevra::narration
