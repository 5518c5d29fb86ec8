/*
 * Holds a libsodium secretbox key and seals or opens byte strings with it. The key comes either
 * from a file beside the database, made once with an exclusive create and read back on every later
 * start, or from fresh random bytes for an in-memory database. Each sealed blob carries its own
 * random nonce in front, so open needs only the blob and the key.
 */
#include "brightspace/secret_box.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tevra::brightspace {

namespace {

constexpr const char* kKeyFileName = "secret.key";
constexpr const char* kMemoryDatabase = ":memory:";

// Closes the descriptor when it leaves scope, so every early return and throw below releases it.
class FileHandle {
public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

bool read_exactly(int fd, unsigned char* into, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, into + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    // A zero-byte read before the key is full means the file is too short.
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  unsigned char extra;
  // One more read must reach end of file, so a file longer than the key is rejected as well.
  return ::read(fd, &extra, 1) == 0;  // nothing after the key
}

bool write_exactly(int fd, const unsigned char* from, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, from + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  // The key is flushed to disk before it is used to seal anything.
  return ::fsync(fd) == 0;
}

}  // namespace

SecretBox SecretBox::with_key_file(const std::filesystem::path& key_file) {
  SecretBox box;
  // O_EXCL: exactly one process makes the key; the others read it.
  FileHandle created(::open(key_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (created.get() >= 0) {
    crypto_secretbox_keygen(box.key_.data());
    if (!write_exactly(created.get(), box.key_.data(), box.key_.size())) {
      ::unlink(key_file.c_str());
      throw std::runtime_error("cannot write the secret key file");
    }
    return box;
  }
  if (errno != EEXIST) throw std::runtime_error("cannot create the secret key file");
  // O_NOFOLLOW refuses a symbolic link in place of the key file.
  FileHandle existing(::open(key_file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (existing.get() < 0) throw std::runtime_error("cannot open the secret key file");
  ::fchmod(existing.get(), 0600);
  if (!read_exactly(existing.get(), box.key_.data(), box.key_.size())) {
    throw std::runtime_error("the secret key file does not hold a key");
  }
  return box;
}

SecretBox SecretBox::with_memory_key() {
  SecretBox box;
  crypto_secretbox_keygen(box.key_.data());
  return box;
}

SecretBox::~SecretBox() { sodium_memzero(key_.data(), key_.size()); }

SecretBox::SecretBox(SecretBox&& other) noexcept : key_(other.key_) {
  sodium_memzero(other.key_.data(), other.key_.size());
}

storage::Blob SecretBox::seal(std::string_view plain) const {
  // Layout is nonce, then tag, then ciphertext, so a 10-byte cookie gives 24 + 16 + 10 = 50 bytes.
  storage::Blob sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                        sealed.data(), key_.data());
  return sealed;
}

std::optional<std::string> SecretBox::open(const storage::Blob& sealed) const {
  // A blob shorter than nonce plus tag cannot hold even an empty text.
  if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
  std::string plain(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                 sealed.data() + crypto_secretbox_NONCEBYTES,
                                 sealed.size() - crypto_secretbox_NONCEBYTES, sealed.data(),
                                 key_.data()) != 0) {
    return std::nullopt;
  }
  return plain;
}

std::optional<std::filesystem::path> key_file_for(const std::string& database_path) {
  if (database_path == kMemoryDatabase) return std::nullopt;
  // For "data/tevra.db" this gives "data/secret.key", and a bare file name gives a relative
  // "secret.key".
  return std::filesystem::path(database_path).parent_path() / kKeyFileName;
}

}  // namespace tevra::brightspace
