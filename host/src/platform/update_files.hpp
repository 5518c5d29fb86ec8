#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace tevra {

// Writes a new file with these bytes and permissions and flushes it to disk.
// Throws std::system_error.
void write_new_file(const std::filesystem::path& path, std::string_view bytes, mode_t mode);

// Puts these bytes in place of `target` so that every reader sees either the
// old file or the whole new one: written beside it, flushed, given the
// target's permissions (an executable stays executable), then renamed over
// it and the directory flushed. On failure the target is untouched and the
// temporary file gone. Throws std::system_error.
void replace_file_atomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace tevra
