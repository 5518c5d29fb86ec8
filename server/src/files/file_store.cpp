/*
 * Keeps uploaded files on disk as root_/account/file-id with owner-only permissions, each with a
 * stored_files row. save writes the bytes and then inserts the row, removing the file if either
 * step fails. find and read go through the row matched on both id and owner, so only the owning
 * account reaches a file. remove deletes the row and then the file, and remove_account clears
 * every row of the account and then its folder.
 */
#include "files/file_store.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "common/ids.hpp"
#include "common/log.hpp"

namespace tevra::files {

namespace {

// Account ids and file ids are server-made UUIDs; anything else never
// becomes part of a path.
bool is_plain_name(std::string_view name) {
  // Only letters, digits and hyphens are allowed, up to 64 characters, so no slash, dot or empty
  // name reaches a path and neither ".." nor an absolute path gets through.
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter && c != '-') return false;
  }
  return true;
}

std::filesystem::path make_temporary_root() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tevra-files-XXXXXX").string();
  // mkdtemp swaps the trailing XXXXXX in place for a unique suffix and creates the folder with
  // owner-only access.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder for stored files");
  }
  return pattern;
}

StoredFile stored_file_of(const storage::Statement& row) {
  return {row.column_text(0), row.column_text(1), row.column_text(2),
          row.column_text(3), static_cast<std::size_t>(row.column_int(4)), row.column_text(5)};
}

}  // namespace

FileStore::FileStore(storage::Database& database, const common::Clock& clock,
                     std::filesystem::path root)
    : database_(database),
      clock_(clock),
      temporary_(root.empty()),
      root_(temporary_ ? make_temporary_root() : std::move(root)) {
  std::filesystem::create_directories(root_);
  // replace sets exactly owner read, write and execute, even on a root that already existed with
  // wider rights.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
}

FileStore::~FileStore() {
  if (!temporary_) return;
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path FileStore::account_folder(std::string_view user_id) const {
  // This throws before any path is built, so every method that reaches the disk through here
  // refuses an id that is not a plain name.
  if (!is_plain_name(user_id)) throw std::invalid_argument("account id is not a plain name");
  return root_ / std::string(user_id);
}

StoredFile FileStore::save(std::string_view user_id, std::string_view bytes,
                           std::string_view content_type, std::string_view original_name) {
  std::filesystem::path folder = account_folder(user_id);
  std::filesystem::create_directories(folder);
  // The name on disk is the new UUID and never original_name, which is only recorded.
  StoredFile file{common::random_uuid(), std::string(user_id), std::string(content_type),
                  std::string(original_name), bytes.size(), clock_.iso_now()};
  std::filesystem::path path = folder / file.id;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed write leaves the stream failed, so this check catches it too, and the partial file
    // is removed.
    if (!out.flush()) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      throw std::runtime_error("cannot write a stored file");
    }
  }
  std::filesystem::permissions(path,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace);
  try {
    database_.write([&](storage::Connection& connection) {
      connection
          .prepare(
              "INSERT INTO stored_files (id, user_id, content_type, original_name, size, "
              "created_at) VALUES (?, ?, ?, ?, ?, ?)")
          .bind_all(file.id, file.user_id, file.content_type, file.original_name, file.size,
                    file.created_at)
          .run();
    });
  } catch (...) {
    // A failed insert removes the written file, so no file is left without its row, and then the
    // error is rethrown.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    throw;
  }
  return file;
}

std::optional<StoredFile> FileStore::find(std::string_view user_id, std::string_view file_id) {
  return database_.read([&](storage::Connection& connection) -> std::optional<StoredFile> {
    auto query = connection.prepare(
        "SELECT id, user_id, content_type, original_name, size, created_at FROM stored_files "
        "WHERE id = ? AND user_id = ?");
    query.bind_all(file_id, user_id);
    if (!query.step()) return std::nullopt;
    return stored_file_of(query);
  });
}

std::optional<std::string> FileStore::read(std::string_view user_id, std::string_view file_id) {
  auto file = find(user_id, file_id);
  if (!file) return std::nullopt;
  std::ifstream in(account_folder(user_id) / file->id, std::ios::binary);
  if (!in) return std::nullopt;
  // The row's size decides how many bytes are read. A file on disk shorter than recorded gives
  // nothing rather than a truncated answer.
  std::string bytes(file->size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return std::nullopt;
  return bytes;
}

bool FileStore::remove(std::string_view user_id, std::string_view file_id) {
  bool removed = database_.write([&](storage::Connection& connection) {
    connection.prepare("DELETE FROM stored_files WHERE id = ? AND user_id = ?")
        .bind_all(file_id, user_id)
        .run();
    // changes() counts the rows the DELETE just removed on this connection. 0 means the id was
    // unknown or belonged to another account.
    auto changes = connection.prepare("SELECT changes()");
    changes.step();
    return changes.column_int(0) > 0;
  });
  if (!removed) return false;
  std::error_code error;
  // The row is already gone, so a failure here is only logged and the call still returns true.
  std::filesystem::remove(account_folder(user_id) / std::string(file_id), error);
  if (error) common::log_error("file store", "a removed file stayed on disk");
  return true;
}

void FileStore::remove_account(std::string_view user_id) {
  database_.write([&](storage::Connection& connection) {
    connection.prepare("DELETE FROM stored_files WHERE user_id = ?").bind_all(user_id).run();
  });
  std::error_code error;
  std::filesystem::remove_all(account_folder(user_id), error);
  if (error) common::log_error("file store", "an account's folder stayed on disk");
}

}  // namespace tevra::files
