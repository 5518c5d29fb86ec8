/*
 * Turns a lesson's title and Markdown into the chapters to be spoken. lesson_script reads line by
 * line: it skips code fences, joins display formulas spread over several lines, starts a chapter
 * at each heading, and passes other lines through spoken_line, which reads formulas aloud and
 * drops links' targets, images and marks. add_chapter tidies the spacing and splits long chapters
 * with split_for_speech, which narration also uses to size what it hands to the voice. When there
 * are at least two chapters, a recap chapter is added that names them all.
 */
#include "narration/script.hpp"

#include <cctype>
#include <map>
#include <optional>

#include "narration/formula_words.hpp"
#include "narration/texts.hpp"

namespace tevra::narration {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The heading's text when the line is a Markdown heading.
std::optional<std::string_view> heading(std::string_view line) {
  std::size_t hashes = 0;
  while (hashes < line.size() && line[hashes] == '#') ++hashes;
  if (hashes == 0 || hashes > 6 || hashes >= line.size() || line[hashes] != ' ') return std::nullopt;
  return trim(line.substr(hashes));
}

std::string spoken_formula(std::string_view latex) {
  auto words = formula_in_words(latex);
  // Spaces on both sides keep the words from running into the text around them; collapsed_spaces
  // removes the extras later.
  return " " + (words ? *words : std::string(texts::kUnreadableFormula)) + " ";
}

// Finds marks in one line while reading it left to right, remembering each
// answer: a long line full of openers without closers stays linear.
class MarkFinder {
public:
  explicit MarkFinder(std::string_view line) : line_(line) {}

  // An earlier answer is reused when the mark was absent or lies at or after from; otherwise the
  // line is searched again from from. Many openers without closers thus cost one search each, not
  // a rescan.
  std::size_t find(std::string_view mark, std::size_t from) {
    auto known = found_.find(mark);
    if (known != found_.end() && (known->second == std::string_view::npos || known->second >= from)) {
      return known->second;
    }
    std::size_t at = line_.find(mark, from);
    found_[mark] = at;
    return at;
  }

private:
  std::string_view line_;
  std::map<std::string_view, std::size_t> found_;
};

// One line of Markdown as it is said: formulas in words, links by their
// text, images and marks left out.
std::string spoken_line(std::string_view line) {
  MarkFinder marks(line);
  std::string out;
  std::size_t at = 0;
  while (at < line.size()) {
    char c = line[at];
    std::string_view rest = line.substr(at);
    struct Delimiter {
      std::string_view open, close;
    };
    // "$$" is tried before "$", so "$$x$$" is one formula rather than an empty $-formula followed
    // by a stray "$".
    static constexpr Delimiter kMath[] = {{"$$", "$$"}, {"\\[", "\\]"}, {"\\(", "\\)"}, {"$", "$"}};
    bool was_math = false;
    for (const Delimiter& math : kMath) {
      if (!starts_with(rest, math.open)) continue;
      std::size_t end = marks.find(math.close, at + math.open.size());
      // An opener with no closer leaves the loop, and the marks below then drop "$" and turn "\"
      // into a space.
      if (end == std::string_view::npos) break;
      out += spoken_formula(line.substr(at + math.open.size(), end - at - math.open.size()));
      at = end + math.close.size();
      was_math = true;
      break;
    }
    if (was_math) continue;
    // An image is dropped up to the first ")"; without one the rest of the line goes.
    if (starts_with(rest, "![")) {
      std::size_t close = marks.find(")", at);
      at = close == std::string_view::npos ? line.size() : close + 1;
      continue;
    }
    // "[texto](url)" is read as its label, itself read as a line, and the URL is dropped; without
    // "](" and ")" the "[" is kept as text.
    if (c == '[') {
      std::size_t label_end = marks.find("](", at);
      std::size_t link_end = label_end == std::string_view::npos ? label_end : marks.find(")", label_end);
      if (link_end != std::string_view::npos) {
        out += spoken_line(line.substr(at + 1, label_end - at - 1));
        at = link_end + 1;
        continue;
      }
    }
    // Emphasis, code, heading and quote marks are dropped one at a time; a lone "$" lands here
    // too.
    if (c == '*' || c == '_' || c == '`' || c == '#' || c == '>' || c == '~' || c == '$') {
      ++at;
      continue;
    }
    // Table cell borders become a spoken pause.
    if (c == '|') {
      out += ", ";
      ++at;
      continue;
    }
    // A backslash outside a formula is never said.
    if (c == '\\') {
      out += ' ';
      ++at;
      continue;
    }
    out += c;
    ++at;
  }
  return out;
}

// Handles "- x", "+ x", "* x" and "12. x"; "3.x" is left as it is.
std::string_view without_list_marker(std::string_view line) {
  if (starts_with(line, "- ") || starts_with(line, "+ ")) return line.substr(2);
  if (starts_with(line, "* ")) return line.substr(2);
  std::size_t digits = 0;
  while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
  if (digits > 0 && digits + 1 < line.size() && line[digits] == '.' && line[digits + 1] == ' ') {
    return line.substr(digits + 2);
  }
  return line;
}

// "a  ,  b \n c" becomes "a, b\nc": runs of space collapse, and no space is kept before , . ; :,
// at a line's start, or before a newline.
std::string collapsed_spaces(std::string_view text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r') {
      space = !out.empty();
      continue;
    }
    if (c == '\n') {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      out += '\n';
      space = false;
      continue;
    }
    if (space && !(c == ',' || c == '.' || c == ';' || c == ':') && !out.empty() &&
        out.back() != '\n') {
      out += ' ';
    }
    space = false;
    out += c;
  }
  return std::string(trim(out));
}

// UTF-8 continuation bytes have the form 10xxxxxx; a cut must not land on one.
bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void add_chapter(std::vector<Chapter>& chapters, std::string title, const std::string& body) {
  std::string text = collapsed_spaces(body);
  // A section that says nothing gives no chapter, so a heading with nothing under it disappears
  // together with its title.
  if (text.empty()) return;
  auto pieces = split_for_speech(text, kMaxChapterCharacters);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Split chapters keep the title, numbered from 1 after kPartSuffix.
    std::string piece_title = pieces.size() == 1
                                  ? title
                                  : title + " (" + std::string(texts::kPartSuffix) + " " +
                                        std::to_string(i + 1) + ")";
    chapters.push_back({std::move(piece_title), std::move(pieces[i])});
  }
}

// The closing mark when the line opens a display formula it does not close.
std::optional<std::string_view> display_math_close(std::string_view line) {
  struct Display {
    std::string_view open, close;
  };
  static constexpr Display kDisplays[] = {{"$$", "$$"}, {"\\[", "\\]"}};
  for (const Display& display : kDisplays) {
    if (starts_with(line, display.open) &&
        line.find(display.close, display.open.size()) == std::string_view::npos) {
      return display.close;
    }
  }
  return std::nullopt;
}

}  // namespace

// Pieces are at most max_bytes. The preferred cut is a sentence end, then a newline, semicolon,
// comma or space, taken only past half the window: with 4000, a ". " at 3500 cuts at 3502, one at
// 1500 is passed over. With no such cut, the piece is cut at max_bytes, moved back to a character
// start.
std::vector<std::string> split_for_speech(std::string_view text, std::size_t max_bytes) {
  std::vector<std::string> pieces;
  text = trim(text);
  while (!text.empty()) {
    if (text.size() <= max_bytes) {
      pieces.emplace_back(text);
      break;
    }
    std::string_view window = text.substr(0, max_bytes);
    std::size_t cut = std::string_view::npos;
    for (std::string_view end : {". ", "? ", "! ", "\n", "; ", ", ", " "}) {
      std::size_t found = window.rfind(end);
      if (found != std::string_view::npos && found > max_bytes / 2) {
        cut = found + end.size();
        break;
      }
    }
    if (cut == std::string_view::npos) {
      cut = max_bytes;
      while (cut > 0 && is_utf8_continuation(text[cut])) --cut;
    }
    pieces.emplace_back(trim(text.substr(0, cut)));
    text = trim(text.substr(cut));
  }
  return pieces;
}

std::vector<Chapter> lesson_script(std::string_view lesson_title, std::string_view content_md) {
  std::vector<Chapter> chapters;
  std::string title = std::string(trim(lesson_title));
  if (title.empty()) title = texts::kFirstChapterTitle;
  std::string body;
  bool in_code = false;
  std::size_t at = 0;
  // "<=" lets a last line without a trailing newline be read; at = end + 1 then ends the loop.
  while (at <= content_md.size()) {
    std::size_t end = content_md.find('\n', at);
    if (end == std::string_view::npos) end = content_md.size();
    std::string_view line = trim(content_md.substr(at, end - at));
    at = end + 1;
    if (starts_with(line, "```")) {
      // Fence lines and every line between them are skipped; an unclosed fence skips the rest of
      // the lesson.
      in_code = !in_code;
      continue;
    }
    if (in_code) continue;
    // A display formula written over several lines is read as one.
    if (auto close = display_math_close(line)) {
      // The formula starts after the opener and takes later lines joined by spaces up to the
      // closer; text after the closer on that line is dropped, and an unclosed one takes the rest
      // of the lesson.
      std::string latex(line.substr(close->size()));
      while (at <= content_md.size()) {
        std::size_t next_end = content_md.find('\n', at);
        if (next_end == std::string_view::npos) next_end = content_md.size();
        std::string_view next = content_md.substr(at, next_end - at);
        at = next_end + 1;
        std::size_t closing = next.find(*close);
        if (closing != std::string_view::npos) {
          latex += ' ';
          latex += next.substr(0, closing);
          break;
        }
        latex += ' ';
        latex += next;
      }
      body += spoken_formula(latex);
      body += ".\n";
      continue;
    }
    if (auto text = heading(line)) {
      // The section so far is stored under the previous title, and the heading's text read aloud
      // becomes the next title.
      add_chapter(chapters, title, body);
      title = collapsed_spaces(spoken_line(*text));
      body.clear();
      continue;
    }
    std::string spoken = spoken_line(without_list_marker(line));
    // Blank lines and lines that say nothing, such as a lone image, are skipped so they add no
    // stray periods.
    if (trim(spoken).empty()) continue;
    body += spoken;
    // A line that ends without punctuation still ends a thought aloud.
    char last = trim(spoken).back();
    // "Veja:" keeps its colon and "Soma de termos" becomes "Soma de termos.".
    body += (last == '.' || last == '?' || last == '!' || last == ':') ? "\n" : ".\n";
  }
  add_chapter(chapters, title, body);

  // With titles A, B and C the recap is kRecapOpening followed by "A; B e C.", listing split parts
  // by their numbered titles.
  if (chapters.size() >= 2) {
    std::string recap(texts::kRecapOpening);
    for (std::size_t i = 0; i < chapters.size(); ++i) {
      if (i > 0) recap += i + 1 == chapters.size() ? " e " : "; ";
      recap += chapters[i].title;
    }
    recap += '.';
    chapters.push_back({std::string(texts::kRecapTitle), std::move(recap)});
  }
  return chapters;
}

nlohmann::json chapters_json(const std::vector<Chapter>& chapters) {
  nlohmann::json list = nlohmann::json::array();
  for (const Chapter& chapter : chapters) {
    list.push_back({{"title", chapter.title}, {"text", chapter.text}});
  }
  return list;
}

}  // namespace tevra::narration
