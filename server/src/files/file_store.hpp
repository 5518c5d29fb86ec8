#pragma once
// The one store of files accounts send: a folder per account under the data
// directory, file names made by the server (never taken from a request), a
// row per file in stored_files so a file is found only through its owner.
// Removing an account's files removes its folder.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "storage/database.hpp"

namespace tevra::files {

struct StoredFile {
  std::string id;             // server-made; also the file's name on disk
  std::string user_id;
  std::string content_type;   // as the server decided it
  std::string original_name;  // as the sender named it, for display only
  std::size_t size = 0;
  std::string created_at;
};

class FileStore {
public:
  // root: the folder that holds one folder per account; created when missing.
  // An empty root makes a private temporary folder removed with the store
  // (servers with an in-memory database).
  FileStore(storage::Database& database, const common::Clock& clock, std::filesystem::path root);
  ~FileStore();
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  // Writes the bytes and records them for the account. Throws
  // std::runtime_error when the disk write fails (nothing is recorded then).
  StoredFile save(std::string_view user_id, std::string_view bytes, std::string_view content_type,
                  std::string_view original_name);
  // The file's record when it belongs to the account.
  std::optional<StoredFile> find(std::string_view user_id, std::string_view file_id);
  // The file's bytes when it belongs to the account.
  std::optional<std::string> read(std::string_view user_id, std::string_view file_id);
  // Removes one file of the account; false when it was not theirs.
  bool remove(std::string_view user_id, std::string_view file_id);
  // Removes every file of the account and its folder.
  void remove_account(std::string_view user_id);

  const std::filesystem::path& root() const { return root_; }

private:
  std::filesystem::path account_folder(std::string_view user_id) const;

  storage::Database& database_;
  const common::Clock& clock_;
  bool temporary_;  // before root_: decided from the root given, before it is moved
  std::filesystem::path root_;
};

}  // namespace tevra::files
