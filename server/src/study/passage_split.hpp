#pragma once
// Cutting a source's pages into passages: pieces short enough to quote in a
// lesson and to rank in search, never crossing a page, so each keeps its
// page number.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "study/source_text.hpp"

namespace tevra::study {

// A passage grows by whole paragraphs or sentences up to this many bytes;
// only a single sentence longer than this is cut at a space.
inline constexpr std::size_t kPassageMaxBytes = 800;
// Paragraphs shorter than this join the next one on the same page.
inline constexpr std::size_t kPassageMinBytes = 200;

struct PassageText {
  std::optional<int> page;  // 1-based, for paged sources
  std::string text;         // white space collapsed to single spaces
};

// The passages of the pages, in order. Pieces with no letter or digit are
// dropped.
std::vector<PassageText> split_passages(const SourcePages& pages);

}  // namespace tevra::study
