#pragma once
// Sealing of secrets the server must keep (a pasted session cookie) with
// libsodium's secretbox. The key lives in a file of its own in the data
// directory, readable by the owner only, never in the database, so a copy
// of the database alone does not reveal what it seals.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sodium.h>

#include "storage/sqlite.hpp"

namespace tevra::brightspace {

class SecretBox {
public:
  // The key in key_file, made (mode 0600) when the file does not exist.
  // Throws std::runtime_error when the file cannot be read or made, or does
  // not hold a key.
  static SecretBox with_key_file(const std::filesystem::path& key_file);
  // A random key held in memory only, for a database that lives in memory.
  static SecretBox with_memory_key();

  ~SecretBox();
  SecretBox(SecretBox&& other) noexcept;
  SecretBox(const SecretBox&) = delete;
  SecretBox& operator=(const SecretBox&) = delete;
  SecretBox& operator=(SecretBox&&) = delete;

  // A random nonce followed by the sealed text.
  storage::Blob seal(std::string_view plain) const;
  // The text, or nothing when the blob was not sealed with this key.
  std::optional<std::string> open(const storage::Blob& sealed) const;

private:
  SecretBox() = default;
  std::array<unsigned char, crypto_secretbox_KEYBYTES> key_{};
};

// Where the server keeps its key: beside the database file, or nowhere for
// an in-memory database.
std::optional<std::filesystem::path> key_file_for(const std::string& database_path);

}  // namespace tevra::brightspace
