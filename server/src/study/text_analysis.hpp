#pragma once
// Plain-text analysis the local lesson writer needs: sentences, words with
// a comparison key that ignores case and accents, and stop words of
// Portuguese and English.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tevra::study {

struct Word {
  std::size_t begin = 0;  // byte offsets in the text
  std::size_t end = 0;
  std::string key;  // lower case, Latin accents removed
};

// The words of a text: runs of letters (any non-ASCII byte counts as one)
// and digits.
std::vector<Word> words_of(std::string_view text);

// The text with every byte of its maths ("$$…$$", "\[…\]", "\(…\)", then
// "$…$" on one line, delimiters included) replaced by kMathsByte: the same
// length, so offsets found in it hold in the text, and no formula is cut,
// split into sentences or read as words.
inline constexpr char kMathsByte = '\x01';
std::string masked_maths(std::string_view text);
bool has_maths(std::string_view text);

// The words of a text outside its maths, offsets in the text.
std::vector<Word> prose_words(std::string_view text);

// Lower case with the accents of Latin-1 letters removed ("Função" ->
// "funcao"); other text kept as it is.
std::string fold(std::string_view text);

// White space collapsed to single spaces, ends trimmed.
std::string collapse_spaces(std::string_view text);

// Sentences ending in ".", "!" or "?" followed by space, or at the end of
// the text; white space collapsed; a formula is never cut.
std::vector<std::string> sentences_of(std::string_view text);

bool is_stop_word(std::string_view key);

// A stable 64-bit hash (FNV-1a), the same on every machine and run.
std::uint64_t stable_hash(std::string_view text);

}  // namespace tevra::study
