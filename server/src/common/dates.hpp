#pragma once
// Calendar days and instants. Days ("YYYY-MM-DD") are the user's days: the
// server runs on the user's own machine, so its local time zone is theirs.
// Instants are Unix seconds; their text form is ISO 8601 UTC.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tevra::common {

// The local calendar day of an instant.
std::string local_day(std::int64_t unix_seconds);

// The day text when it is a real calendar day written "YYYY-MM-DD".
std::optional<std::string> parse_day(std::string_view text);

// The day n days after (or before, for negative n) a valid day text.
std::string add_days(std::string_view day, int n);

// Days from 1970-01-01 to a valid day.
std::int64_t days_since_epoch(std::string_view day);

// The Monday that starts the (ISO) week holding a valid day.
std::string week_start(std::string_view day);

// Unix seconds of 00:00 at a valid day in the local time zone.
std::int64_t local_midnight(std::string_view day);

// "YYYY-MM-DDTHH:MM:SS.000Z" for an instant.
std::string iso_utc(std::int64_t unix_seconds);

// Unix seconds of an ISO 8601 date-time with "Z" or a "±HH:MM" offset
// (fractions of a second allowed and dropped), or nothing when it is not one.
std::optional<std::int64_t> parse_iso_instant(std::string_view text);

}  // namespace tevra::common
