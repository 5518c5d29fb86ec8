/*
 * Builds a title from text with string steps only. first_line keeps the first non-blank line,
 * trimmed, with each run of spaces, tabs and carriage returns collapsed into one space.
 * conversation_title then strips trailing punctuation, capitalises the first letter and measures
 * length in UTF-8 characters. offset_of converts that character count into a byte position for
 * cutting.
 */
#include "architect/agent/title.hpp"

#include "architect/texts.hpp"
#include "common/text.hpp"

namespace tevra::architect {

namespace {

// The whole text is trimmed first so that leading blank lines are skipped; if no newline is found,
// find gives npos and substr keeps everything.
std::string first_line(std::string_view text) {
  text = common::trim(text);
  auto end = text.find('\n');
  std::string_view line = common::trim(text.substr(0, end));
  std::string collapsed;
  bool space = false;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r') {
      // space is only set once something has been collapsed, so leading whitespace is dropped. A
      // space is pushed only before a following character, so trailing whitespace is never
      // emitted.
      space = !collapsed.empty();
      continue;
    }
    if (space) collapsed.push_back(' ');
    space = false;
    collapsed.push_back(c);
  }
  return collapsed;
}

// Byte offset of the character after the first count characters.
std::size_t offset_of(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so only lead bytes are counted. In "ação",
    // a count of 2 returns byte 3, the start of "ã".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == count) return i;
      ++seen;
    }
  }
  return text.size();
}

void drop_trailing_punctuation(std::string& text) {
  // Punctuation is stripped first and spaces afterwards, so "Oi!" becomes "Oi", and "Oi -" loses
  // the "-" and then the space.
  while (!text.empty() && std::string_view(".,;:!?-").find(text.back()) != std::string_view::npos) {
    text.pop_back();
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace

std::string conversation_title(std::string_view user_text, std::string_view assistant_text) {
  std::string title = first_line(user_text);
  if (title.empty()) title = first_line(assistant_text);
  drop_trailing_punctuation(title);
  if (title.empty()) return std::string(texts::kNewConversationTitle);
  // Only ASCII a to z is capitalised; a title starting with an accented letter keeps it as it is.
  if (title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
  if (common::utf8_length(title) <= kMaxTitleLength) return title;
  // Cutting at kMaxTitleLength - 1 characters leaves room for the one-character "…". A space is
  // used only if it lies past half of the cut's byte offset. For example, with the cut at byte 47,
  // a space at byte 40 is used, but one at byte 10 is not, and the title is cut hard at 47.
  std::size_t cut = offset_of(title, kMaxTitleLength - 1);
  std::size_t space = title.rfind(' ', cut);
  title.resize(space != std::string::npos && space > cut / 2 ? space : cut);
  drop_trailing_punctuation(title);
  return title + "…";
}

}  // namespace tevra::architect
