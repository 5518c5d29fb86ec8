/*
 * Breaks plain UTF-8 text into words, sentences and comparison keys for the lesson writer.
 * masked_maths blanks every formula with a byte of the same length, and prose_words and
 * sentences_of read that masked copy so formulas are never split; offsets still point into the
 * real text. fold builds the case- and accent-free keys, which is also the form the stop-word list
 * is written in. stable_hash gives a value that does not change between runs.
 */
#include "study/text_analysis.hpp"

#include <algorithm>
#include <iterator>

namespace tevra::study {

namespace {

bool is_ascii_letter_or_digit(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Every byte of 0x80 and above counts as part of a word, so a multibyte letter stays inside its
// word. Punctuation splits words, so "bem-estar" gives two.
bool is_word_byte(unsigned char c) { return c >= 0x80 || is_ascii_letter_or_digit(c); }

// Vertical tab is not among these, so collapse_spaces keeps it as an ordinary character.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Base letters of U+00C0..U+00FF in order; '\0' where there is none.
constexpr char kLatin1Base[] =
    "aaaaaaaceeeeiiii"  // C0..CF
    "dnooooo\0ouuuuyts"  // D0..DF
    "aaaaaaaceeeeiiii"  // E0..EF
    "dnooooo\0ouuuuyty";  // F0..FF

// Entries are lower case without accents, so only keys produced by fold can match them.
constexpr std::string_view kStopWords[] = {
    // Portuguese
    "a", "ao", "aos", "aquela", "aquele", "aqueles", "as", "assim", "ate", "com", "como", "da",
    "das", "de", "dela", "dele", "deles", "depois", "do", "dos", "e", "ela", "elas", "ele",
    "eles", "em", "entao", "entre", "era", "essa", "essas", "esse", "esses", "esta", "estao",
    "estas", "este", "estes", "eu", "foi", "foram", "ha", "isso", "isto", "ja", "la", "lhe",
    "mais", "mas", "me", "mesmo", "muito", "na", "nas", "nao", "nem", "no", "nos", "num", "numa",
    "o", "os", "ou", "para", "pela", "pelas", "pelo", "pelos", "por", "pode", "podem", "qual",
    "quando", "que", "quem", "se", "seja", "sem", "ser", "sera", "seu", "seus", "so", "sua",
    "suas", "tal", "tambem", "tem", "ter", "todo", "todos", "toda", "todas", "um", "uma",
    "umas", "uns", "sao", "sobre", "cada", "onde", "porque", "outro", "outra", "outros",
    "outras", "ainda", "apenas", "sempre", "vez", "vezes", "seguinte", "exemplo", "caso",
    "forma", "parte", "meio", "tanto", "deve", "devem", "possui", "temos", "vamos",
    // English
    "the", "and", "for", "are", "but", "not", "you", "all", "any", "can", "had", "her", "was",
    "one", "our", "out", "has", "have", "his", "how", "its", "may", "new", "now", "see", "two",
    "who", "did", "this", "that", "with", "from", "they", "will", "would", "there", "their",
    "what", "about", "which", "when", "were", "been", "into", "than", "then", "them", "these",
    "those", "such", "also", "each", "other", "some", "only", "over", "more",
};

}  // namespace

std::string fold(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    // Only two-byte sequences that start with 0xC3 are folded; every other multibyte sequence is
    // copied byte for byte. A trailing 0xC3 with no byte after it is also copied unchanged.
    if (c == 0xc3 && i + 1 < text.size()) {
      auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0xbf) {
        // next - 0x80 falls in 0..63, one index per table entry. A '\0' entry means "no base
        // letter", and both bytes are then copied as they are.
        char base = kLatin1Base[next - 0x80];
        if (base != '\0') {
          folded.push_back(base);
          ++i;
          continue;
        }
      }
    }
    // Only ASCII A–Z are lowered here; every other byte passes through unchanged.
    folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : text[i]);
  }
  return folded;
}

std::vector<Word> words_of(std::string_view text) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!is_word_byte(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t begin = i;
    while (i < text.size() && is_word_byte(static_cast<unsigned char>(text[i]))) ++i;
    // begin and end are byte offsets into the text given, while key is the folded copy, so the key
    // can be shorter than end - begin.
    words.push_back({begin, i, fold(text.substr(begin, i - begin))});
  }
  return words;
}

std::string masked_maths(std::string_view text) {
  std::string masked(text);
  auto mask = [&](std::size_t from, std::size_t to) {
    std::fill(masked.begin() + static_cast<std::ptrdiff_t>(from),
              masked.begin() + static_cast<std::ptrdiff_t>(to), kMathsByte);
  };
  // Where the span opened at `at` ends (past its closing delimiter), or npos.
  auto end_of = [&](std::size_t at) -> std::size_t {
    constexpr std::pair<std::string_view, std::string_view> kPairs[] = {
        {"$$", "$$"}, {"\\[", "\\]"}, {"\\(", "\\)"}};
    for (const auto& [open, close] : kPairs) {
      if (text.substr(at, open.size()) != open) continue;
      // The search starts one byte past the opener, so a pair needs at least one byte between its
      // delimiters. If the closer is missing, the loop goes on to the single-dollar test.
      auto end = text.find(close, at + open.size() + 1);
      if (end != std::string_view::npos) return end + close.size();
    }
    if (text[at] == '$') {
      auto end = text.find_first_of("$\n", at + 1);
      // A single "$" closes on the same line only, and not straight away. "$x$" masks three bytes,
      // while "$$" and a "$" cut off by a newline mask nothing.
      if (end != std::string_view::npos && text[end] == '$' && end > at + 1) return end + 1;
    }
    return std::string_view::npos;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    char c = text[at];
    if (c != '$' && c != '\\') {
      ++at;
      continue;
    }
    auto end = end_of(at);
    if (end == std::string_view::npos) {
      ++at;
      continue;
    }
    // Scanning resumes after the closer, so masked spans never overlap, and a "$" that closed one
    // formula cannot open the next.
    mask(at, end);
    at = end;
  }
  return masked;
}

bool has_maths(std::string_view text) {
  return masked_maths(text).find(kMathsByte) != std::string::npos;
}

std::vector<Word> prose_words(std::string_view text) { return words_of(masked_maths(text)); }

std::string collapse_spaces(std::string_view text) {
  std::string collapsed;
  collapsed.reserve(text.size());
  bool pending_space = false;
  for (char c : text) {
    if (is_space(c)) {
      // A space is kept pending only after some output exists and is written only before a later
      // character. Leading and trailing runs are therefore dropped: "  a \n b  " gives "a b".
      pending_space = !collapsed.empty();
      continue;
    }
    if (pending_space) collapsed.push_back(' ');
    pending_space = false;
    collapsed.push_back(c);
  }
  return collapsed;
}

std::vector<std::string> sentences_of(std::string_view text) {
  std::string flat = collapse_spaces(text);
  std::string masked = masked_maths(flat);
  std::vector<std::string> sentences;
  std::size_t start = 0;
  for (std::size_t i = 0; i < flat.size(); ++i) {
    char c = masked[i];
    // The end mark is read in the masked copy, so a dot inside a formula cannot end a sentence.
    // The following space is read in flat, which has the same length.
    bool ends = (c == '.' || c == '!' || c == '?') && (i + 1 == flat.size() || flat[i + 1] == ' ');
    if (!ends) continue;
    sentences.push_back(flat.substr(start, i + 1 - start));
    // After collapse_spaces exactly one space follows the mark, so i + 2 is where the next
    // sentence starts: "Oi. Tudo bem" gives "Oi." and "Tudo bem".
    start = i + 2;
  }
  // Text after the last end mark becomes a final sentence without one. Empty or all-space input
  // yields no sentences.
  if (start < flat.size()) sentences.push_back(flat.substr(start));
  return sentences;
}

bool is_stop_word(std::string_view key) {
  // A linear search over the list, compared exactly, so the key has to be folded beforehand.
  return std::find(std::begin(kStopWords), std::end(kStopWords), key) != std::end(kStopWords);
}

std::uint64_t stable_hash(std::string_view text) {
  // These are the 64-bit FNV-1a offset basis and prime. Each byte is XORed in and then multiplied,
  // and unsigned overflow wraps, so the result is the same on every platform.
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace tevra::study
