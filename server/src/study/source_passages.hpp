#pragma once
// Reading a track's indexed passages: what lesson writing builds on.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/sqlite.hpp"

namespace tevra::study {

struct SourcePassage {
  std::string text;
  std::string source_id;
  std::string source_title;
  std::optional<int> page;  // 1-based page of a PDF; none for text without pages
  int position = 0;         // order within its source
  double score = 0;         // bm25: smaller is a better match; 0 without a query
};

// The track's passages that best match the query (any of its words, accents
// and case ignored), best first. A query with no word gives the track's
// first passages in source order. Only the account's own READY sources.
std::vector<SourcePassage> best_passages(storage::Connection& connection,
                                         std::string_view user_id, std::string_view track_id,
                                         std::string_view query, std::size_t limit);

// How many passages the track's sources hold.
std::size_t passage_count(storage::Connection& connection, std::string_view user_id,
                          std::string_view track_id);

}  // namespace tevra::study
