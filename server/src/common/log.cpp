/*
 * Writes timestamped diagnostic lines to standard error under one process-wide mutex, so lines
 * written through these two functions do not interleave.
 */
#include "common/log.hpp"

#include <iostream>
#include <mutex>

#include "common/time.hpp"

namespace tevra::common {

namespace {

std::mutex& log_mutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void log_error(std::string_view context, std::string_view message) {
  std::lock_guard lock(log_mutex());
  // std::endl flushes each line as it is written.
  std::cerr << iso_utc_now() << " error " << context << ": " << message << std::endl;
}

void log_info(std::string_view message) {
  std::lock_guard lock(log_mutex());
  std::cerr << iso_utc_now() << " " << message << std::endl;
}

}  // namespace tevra::common
