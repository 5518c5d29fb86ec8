#pragma once
// A track's sources over HTTP, under /study/tracks/by-id/{track_id}/sources:
// list, upload a file, add an address, retry a failed one, remove one.

#include "common/clock.hpp"
#include "files/file_store.hpp"
#include "http/router.hpp"
#include "operations/runner.hpp"
#include "storage/database.hpp"

namespace tevra::study {

void add_source_routes(http::Router& router, storage::Database& database, files::FileStore& files,
                       operations::Runner& runner, const common::Clock& clock);

}  // namespace tevra::study
