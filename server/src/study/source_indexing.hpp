#pragma once
// Indexing a source as an operation of kind INDEX_SOURCE: read the stored
// file or fetch the address, take its text page by page, cut it into
// passages and store them with the source READY; any failure leaves the
// source in ERROR with a message and an action for the user, and its
// earlier passages as they were.

#include <string_view>

#include "files/file_store.hpp"
#include "operations/runner.hpp"
#include "storage/database.hpp"
#include "study/source_fetch.hpp"

namespace tevra::study {

inline constexpr std::string_view kIndexSourceKind = "INDEX_SOURCE";

void register_source_indexing(operations::Runner& runner, storage::Database& database,
                              files::FileStore& files, const common::Clock& clock,
                              FetchLimits limits);

// Queues the indexing of a source (already marked PROCESSING), or answers
// the one already queued or running for it.
operations::Operation start_indexing(operations::Runner& runner, std::string_view user_id,
                                     std::string_view source_id);

}  // namespace tevra::study
