#pragma once

#include <cstdint>
#include <string>

namespace tevra::common {

// Seconds since the Unix epoch, from the wall clock.
std::int64_t unix_now();

// The current UTC time as ISO 8601 with milliseconds, e.g. "2025-01-31T14:05:09.120Z".
std::string iso_utc_now();

}  // namespace tevra::common
