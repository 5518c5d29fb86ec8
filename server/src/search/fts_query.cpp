#include "search/fts_query.hpp"

#include <algorithm>
#include <vector>

namespace tevra::search {

namespace {

// Bytes of a word: ASCII letters and digits, and every byte of a non-ASCII
// UTF-8 character (accented letters among them). ASCII punctuation, FTS5's
// operator characters included, separates words.
bool is_word_byte(unsigned char c) {
  return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (is_word_byte(static_cast<unsigned char>(c))) {
      word.push_back(c);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  if (words.size() > kMaxQueryWords) words.resize(kMaxQueryWords);
  return words;
}

// A word as an FTS5 string: in double quotes, so no word is ever read as an
// operator (NEAR, AND, OR, NOT) or a column name.
std::string quoted(std::string_view word) {
  std::string text = "\"";
  for (char c : word) {
    if (c == '"') text.push_back('"');
    text.push_back(c);
  }
  text.push_back('"');
  return text;
}

}  // namespace

std::optional<std::string> match_expression(std::string_view typed) {
  auto words = words_of(typed);
  if (words.empty()) return std::nullopt;
  std::string expression;
  for (const auto& word : words) {
    if (!expression.empty()) expression.push_back(' ');
    expression += quoted(word);
  }
  expression.push_back('*');
  return expression;
}

std::optional<std::string> any_word_expression(std::string_view text) {
  auto words = words_of(text);
  std::vector<std::string> distinct;
  for (auto& word : words) {
    if (std::find(distinct.begin(), distinct.end(), word) == distinct.end()) {
      distinct.push_back(std::move(word));
    }
  }
  if (distinct.empty()) return std::nullopt;
  std::string expression;
  for (const auto& word : distinct) {
    if (!expression.empty()) expression += " OR ";
    expression += quoted(word);
  }
  return expression;
}

}  // namespace tevra::search
