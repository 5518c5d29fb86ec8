#pragma once
// Full-text search over SQLite FTS5. Every FTS5 table of the server uses the
// tokenizer below, so accents and case never decide a match ("funcao"
// finds "função"); results are ranked by bm25 (smaller is better).
//
// What a user types never reaches MATCH as it stands: FTS5 gives meaning
// to AND, OR, NOT, NEAR, quotes, parentheses, "*", "^" and "column:", so
// match_expression() turns the text into quoted words, prefix matching on
// the last one (the word still being typed).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tevra::search {

// The tokenizer option of every FTS5 table (written as it stands in the
// schema's CREATE VIRTUAL TABLE statements).
inline constexpr std::string_view kTokenizer = "unicode61 remove_diacritics 2";

// Words kept from one query; the rest are dropped.
inline constexpr std::size_t kMaxQueryWords = 32;

// A safe FTS5 MATCH expression for what the user typed: "a" "b" "c"*.
// Nothing when the text holds no word.
std::optional<std::string> match_expression(std::string_view typed);

// The same, but any of the words may match ("a" OR "b" OR "c"), for finding
// passages related to a longer text such as a track's topic; no prefix.
std::optional<std::string> any_word_expression(std::string_view text);

}  // namespace tevra::search
