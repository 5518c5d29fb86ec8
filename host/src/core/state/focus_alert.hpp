#pragma once

#include <atomic>
#include <cstdint>

namespace tevra {

// The host's shared focus-alert state: a generation counter, starting at 0,
// shared by reference counting between the commands and alert threads and
// changed only by atomic increments. A pending alert fires only while the
// counter still holds the generation it was given.
class FocusAlert {
 public:
  // Moves to a new generation (cancelling any pending alert) and returns it.
  std::uint64_t advance() { return generation_.fetch_add(1) + 1; }
  std::uint64_t current() const { return generation_.load(); }

 private:
  std::atomic<std::uint64_t> generation_{0};
};

}  // namespace tevra
