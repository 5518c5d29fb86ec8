/*
 * Extracts the text of inline script elements with a small scanner rather than a full HTML parser.
 * inline_scripts jumps from '<' to '<', skipping comments and tags other than script;
 * read_attributes consumes a script start tag and reports whether it had src; find_ci finds the
 * closing tag; normalise_line_breaks rewrites the text. Malformed script markup throws
 * std::invalid_argument instead of returning a partial list.
 */
#include "core/assets/inline_scripts.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace tevra {
namespace {

bool starts_with_ci(std::string_view text, std::size_t at, std::string_view prefix) {
  // `prefix` must already be lower case, because only the text side is folded; that way "<SCRIPT"
  // matches "<script".
  if (text.size() - at < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

std::size_t find_ci(std::string_view text, std::string_view lower_needle, std::size_t from) {
  for (auto at = from; at < text.size(); ++at) {
    if (starts_with_ci(text, at, lower_needle)) return at;
  }
  return std::string_view::npos;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Reads the attributes of a start tag from `at` (just after the tag name) to
// its closing '>'. Returns the position after '>' and whether a src
// attribute was present.
std::pair<std::size_t, bool> read_attributes(std::string_view html, std::size_t at) {
  bool has_src = false;
  while (at < html.size()) {
    while (at < html.size() && (is_space(html[at]) || html[at] == '/')) ++at;
    if (at >= html.size()) break;
    if (html[at] == '>') return {at + 1, has_src};
    auto name_start = at;
    while (at < html.size() && !is_space(html[at]) && html[at] != '=' && html[at] != '>' && html[at] != '/') ++at;
    std::string name(html.substr(name_start, at - name_start));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the attribute name counts: even src="" marks the script as external.
    has_src = has_src || name == "src";
    while (at < html.size() && is_space(html[at])) ++at;
    if (at < html.size() && html[at] == '=') {
      ++at;
      while (at < html.size() && is_space(html[at])) ++at;
      if (at < html.size() && (html[at] == '"' || html[at] == '\'')) {
        auto close = html.find(html[at], at + 1);
        // An unclosed quote ends the loop and falls through to the throw.
        if (close == std::string_view::npos) break;
        at = close + 1;
      } else {
        while (at < html.size() && !is_space(html[at]) && html[at] != '>') ++at;
      }
    }
  }
  throw std::invalid_argument("unterminated <script> start tag");
}

std::string normalise_line_breaks(std::string_view text) {
  std::string normalised;
  normalised.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone "\r" and a "\r\n" pair each become one "\n", so "a\r\nb\rc" gives "a\nb\nc".
    if (text[i] == '\r') {
      normalised.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      normalised.push_back(text[i]);
    }
  }
  return normalised;
}

}  // namespace

std::vector<std::string> inline_scripts(std::string_view html) {
  std::vector<std::string> scripts;
  std::size_t at = 0;
  while (at < html.size()) {
    auto tag = html.find('<', at);
    if (tag == std::string_view::npos) break;
    // Markup inside a comment is ignored; an unclosed comment swallows the rest of the document.
    if (html.compare(tag, 4, "<!--") == 0) {
      auto end = html.find("-->", tag + 4);
      at = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    // The character after "<script" must end the tag name, so "<scripts>" or "<script-x>" is not
    // taken as a script.
    bool is_script = starts_with_ci(html, tag, "<script") &&
                     (tag + 7 == html.size() || is_space(html[tag + 7]) || html[tag + 7] == '>' ||
                      html[tag + 7] == '/');
    if (!is_script) {
      at = tag + 1;
      continue;
    }
    auto [body_start, has_src] = read_attributes(html, tag + 7);
    // The text ends at the first "</script" in any letter case; nothing else inside is
    // interpreted.
    auto body_end = find_ci(html, "</script", body_start);
    if (body_end == std::string_view::npos) throw std::invalid_argument("unterminated <script> element");
    if (!has_src) scripts.push_back(normalise_line_breaks(html.substr(body_start, body_end - body_start)));
    // Steps past the 8 characters of "</script"; the rest of the closing tag is passed over by the
    // next search for '<'.
    at = body_end + 8;
  }
  return scripts;
}

}  // namespace tevra
