#pragma once

#include <filesystem>
#include <optional>

#include "files/file_store.hpp"
#include "http/router.hpp"
#include "operations/runner.hpp"
#include "storage/database.hpp"

namespace tevra::narration {

// A lesson's narration: its record, preparing it, and each chapter's audio.
// Registers the narration work with the runner, so call it before the
// runner starts. speech_program: unset for espeak-ng from PATH.
void add_narration_routes(http::Router& router, operations::Runner& runner,
                          storage::Database& database, files::FileStore& files,
                          const std::optional<std::filesystem::path>& speech_program);

}  // namespace tevra::narration
