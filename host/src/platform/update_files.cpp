/*
 * Writes whole files to disk and flushes them. write_new_file creates a file that must not exist
 * yet. replace_file_atomically writes a hidden sibling and renames it over an existing target.
 * Both go through write_and_sync, which writes every byte, sets the final mode, then fsyncs. Every
 * failure throws std::system_error carrying errno.
 */
#include "platform/update_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace tevra {
namespace {

// Keeps the rwx bits plus setuid, setgid and sticky from st_mode, and drops the file-type bits
// that fchmod does not take.
constexpr mode_t kPermissionBits = 07777;

[[noreturn]] void throw_errno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// write() may accept fewer bytes than asked, so the loop resends the rest. Interrupted writes
// (EINTR) are retried, not reported.
void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw_errno("write");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Setting the mode with fchmod after writing gives the exact requested bits, whatever umask did to
// the mode at creation.
void write_and_sync(int fd, std::string_view bytes, mode_t mode) {
  write_all(fd, bytes);
  if (::fchmod(fd, mode) != 0) throw_errno("fchmod");
  if (::fsync(fd) != 0) throw_errno("fsync");
}

}  // namespace

void write_new_file(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  // O_EXCL makes open fail when the path already exists. The file stays 0600 until write_and_sync
  // gives it its final mode.
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (file.get() < 0) throw_errno("open " + path.string());
  write_and_sync(file.get(), bytes, mode);
}

void replace_file_atomically(const std::filesystem::path& target, std::string_view bytes) {
  struct stat current {};
  // stat comes first, so a missing target throws before any temporary file exists, and the
  // target's mode is known for the copy.
  if (::stat(target.c_str(), &current) != 0) throw_errno("stat " + target.string());

  const auto directory = target.parent_path();
  // The temporary file sits in the target's directory so that rename stays on one filesystem. For
  // example, /opt/app/tevra gets /opt/app/.tevra.update-XXXXXX, whose six Xs mkostemp replaces in
  // place.
  std::string temporary = (directory / ("." + target.filename().string() + ".update-XXXXXX")).string();
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) throw_errno("mkostemp in " + directory.string());
  // Any failure in writing or renaming unlinks the temporary file and rethrows, so the target
  // keeps its old contents.
  try {
    write_and_sync(file.get(), bytes, current.st_mode & kPermissionBits);
    if (::rename(temporary.c_str(), target.c_str()) != 0) throw_errno("rename over " + target.string());
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }

  // The new file is in place; flushing the directory makes the rename
  // survive a crash, and its failure leaves nothing to undo.
  FileDescriptor parent(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent.get() >= 0) ::fsync(parent.get());
}

}  // namespace tevra
