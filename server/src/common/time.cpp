/*
 * Reads the real wall clock directly, with no test offset, for stamps such as log lines and event
 * times.
 */
#include "common/time.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tevra::common {

std::int64_t unix_now() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string iso_utc_now() {
  using namespace std::chrono;
  auto now = system_clock::now();
  // The milliseconds come from the same now value as the seconds, so both describe one instant.
  auto milliseconds =
      duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(milliseconds));
  return text;
}

}  // namespace tevra::common
