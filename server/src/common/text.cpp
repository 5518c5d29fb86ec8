/*
 * ASCII-only text helpers: trimming and lower-casing look only at ASCII bytes, so UTF-8 sequences
 * pass through unchanged.
 */
#include "common/text.hpp"

namespace tevra::common {

namespace {

bool is_ascii_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_ascii_space(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && is_ascii_space(text.back()))
    text.remove_suffix(1);
  return text;
}

std::string ascii_lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

std::size_t utf8_length(std::string_view text) {
  std::size_t length = 0;
  for (char c : text) {
    // Each code point has exactly one byte not of the form 10xxxxxx, so counting those counts
    // characters: "é" is two bytes, one counted.
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++length;  // skip continuation bytes
  }
  return length;
}

}  // namespace tevra::common
