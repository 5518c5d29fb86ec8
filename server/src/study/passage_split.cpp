/*
 * Cuts each page of a source into passages in three stages. A page is split into paragraphs with
 * its white space collapsed. A paragraph over the byte limit is split into sentences, and any
 * sentence still too long is cut at a space. The resulting pieces are then joined back until they
 * reach the minimum size. Sentence ends and cut points are found on a masked copy of the text, so
 * formulas are never split.
 */
#include "study/passage_split.hpp"

#include <string_view>

#include "study/text_analysis.hpp"

namespace tevra::study {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Paragraphs of a page: separated by a blank line (or a form feed).
std::vector<std::string> paragraphs_of(std::string_view page) {
  std::vector<std::string> paragraphs;
  std::string current;
  bool pending_space = false;
  // Counts consecutive newlines; any other non-space character resets it, so spaces or tabs
  // between two newlines still make a blank line.
  int newlines = 0;
  auto close = [&] {
    if (!current.empty()) paragraphs.push_back(std::move(current));
    current.clear();
    pending_space = false;
  };
  for (char c : page) {
    if (c == '\n' || c == '\f') {
      ++newlines;
      // Example: "a\nb" keeps one paragraph "a b", while "a\n\nb" closes "a" at the second
      // newline.
      if (newlines >= 2 || c == '\f') close();
      pending_space = !current.empty();
      continue;
    }
    if (is_space(c)) {
      pending_space = !current.empty();
      continue;
    }
    newlines = 0;
    if (pending_space) current.push_back(' ');
    pending_space = false;
    current.push_back(c);
  }
  close();
  return paragraphs;
}

// Sentences of a paragraph, each ending at ". ", "? ", "! " or the end;
// never inside a formula.
std::vector<std::string> paragraph_sentences(const std::string& paragraph) {
  std::vector<std::string> sentences;
  // The loop reads the mask and the original at the same index, so it relies on masked_maths
  // keeping every character's position.
  std::string masked = masked_maths(paragraph);
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < paragraph.size(); ++i) {
    char c = masked[i];
    if ((c == '.' || c == '?' || c == '!') && paragraph[i + 1] == ' ') {
      sentences.push_back(paragraph.substr(start, i + 1 - start));
      start = i + 2;
    }
  }
  if (start < paragraph.size()) sentences.push_back(paragraph.substr(start));
  return sentences;
}

// Cuts text longer than the limit at the last space before it outside a
// formula (or at the limit, moved back to a UTF-8 character boundary).
std::vector<std::string> cut_long(const std::string& text) {
  std::vector<std::string> pieces;
  std::string masked = masked_maths(text);
  std::string_view rest = text;
  std::string_view rest_masked = masked;
  while (rest.size() > kPassageMaxBytes) {
    std::size_t cut = rest_masked.rfind(' ', kPassageMaxBytes);
    // Normally the space at the cut is dropped; in the fallback below, resume equals cut so no
    // byte is lost.
    std::size_t resume = cut + 1;
    if (cut == std::string_view::npos || cut == 0) {
      // With no usable space, cut at the limit, stepping back over UTF-8 continuation bytes
      // (10xxxxxx) so that no character is split.
      cut = kPassageMaxBytes;
      while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) --cut;
      resume = cut;
    }
    pieces.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(resume);
    rest_masked.remove_prefix(resume);
  }
  if (!rest.empty()) pieces.emplace_back(rest);
  return pieces;
}

// Any non-ASCII byte counts as part of a word, so text in other scripts is kept.
bool has_word(std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
        (c >= 'A' && c <= 'Z')) {
      return true;
    }
  }
  return false;
}

// Pieces of one paragraph, each at most the limit.
std::vector<std::string> pieces_of(const std::string& paragraph) {
  if (paragraph.size() <= kPassageMaxBytes) return {paragraph};
  std::vector<std::string> pieces;
  std::string current;
  for (const auto& sentence : paragraph_sentences(paragraph)) {
    for (auto& part : cut_long(sentence)) {
      // Each part from cut_long is at most the limit, so closing the current piece first keeps
      // every piece within kPassageMaxBytes.
      if (!current.empty() && current.size() + 1 + part.size() > kPassageMaxBytes) {
        pieces.push_back(std::move(current));
        current.clear();
      }
      if (!current.empty()) current.push_back(' ');
      current += part;
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

}  // namespace

std::vector<PassageText> split_passages(const SourcePages& pages) {
  std::vector<PassageText> passages;
  for (std::size_t index = 0; index < pages.pages.size(); ++index) {
    std::optional<int> page;
    if (pages.paged) page = static_cast<int>(index) + 1;
    std::string pending;
    auto flush = [&] {
      if (has_word(pending)) passages.push_back({page, std::move(pending)});
      pending.clear();
    };
    for (const auto& paragraph : paragraphs_of(pages.pages[index])) {
      for (auto& piece : pieces_of(paragraph)) {
        // Example: 700 bytes pending plus a 150-byte piece would make 851 with the joining space,
        // so the pending text is flushed first.
        if (!pending.empty() && pending.size() + 1 + piece.size() > kPassageMaxBytes) flush();
        if (!pending.empty()) pending.push_back(' ');
        pending += piece;
        // Closing as soon as the minimum is reached means only short text waits to merge with what
        // follows on the same page.
        if (pending.size() >= kPassageMinBytes) flush();
      }
    }
    // Flushing at the end of each page keeps passages from spanning two pages.
    flush();
  }
  return passages;
}

}  // namespace tevra::study
