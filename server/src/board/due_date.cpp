/*
 * Turns a deadline text into ISO 8601 UTC, trying the bare-day form before a full date-time.
 */
#include "board/due_date.hpp"

#include "common/dates.hpp"

namespace tevra::board {

namespace {

constexpr std::int64_t kEndOfDaySeconds = 23 * 3600 + 59 * 60;

}  // namespace

std::optional<std::string> parse_due(std::string_view text) {
  if (auto day = common::parse_day(text)) {
    // 23:59 local minus the −180-minute offset adds 10,800 s, so 2026-12-31 becomes 02:59 UTC on
    // 2027-01-01.
    std::int64_t utc = common::days_since_epoch(*day) * 86400 + kEndOfDaySeconds -
                       kDeadlineOffsetMinutes * 60;
    return common::iso_utc(utc);
  }
  if (auto instant = common::parse_iso_instant(text)) return common::iso_utc(*instant);
  return std::nullopt;
}

}  // namespace tevra::board
