/*
 * Hashes and checks passwords as Argon2id strings at a fixed cost. Every hash or verification
 * holds one of four semaphore slots through the Slot guard. A hash of random bytes, made once at
 * construction, gives verify_nobody a real hash to fail against.
 */
#include "auth/passwords.hpp"

#include <array>
#include <stdexcept>

namespace tevra::auth {

namespace {

template <typename Semaphore>
class Slot {
public:
  explicit Slot(Semaphore& slots) : slots_(slots) { slots_.acquire(); }
  ~Slot() { slots_.release(); }
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

private:
  Semaphore& slots_;
};

}  // namespace

PasswordHasher::PasswordHasher(PasswordCost cost) : cost_(cost) {
  std::array<char, 32> random_password{};
  randombytes_buf(random_password.data(), random_password.size());
  nobody_hash_ = hash(std::string_view(random_password.data(), random_password.size()));
}

std::string PasswordHasher::hash(std::string_view password) {
  std::array<char, crypto_pwhash_STRBYTES> stored{};
  Slot slot(slots_);
  if (crypto_pwhash_str_alg(stored.data(), password.data(), password.size(), cost_.ops_limit,
                            cost_.mem_limit, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return stored.data();
}

bool PasswordHasher::verify(std::string_view stored_hash, std::string_view password) {
  // libsodium reads the stored hash as a C string, so it is copied to get a terminating nul; the
  // slot is taken only after the copy.
  std::string terminated(stored_hash);
  Slot slot(slots_);
  return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verify_nobody(std::string_view password) {
  static_cast<void>(verify(nobody_hash_, password));
}

}  // namespace tevra::auth
