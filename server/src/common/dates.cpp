/*
 * Converts between day texts, calendar dates and Unix seconds. Parsing goes through read_date,
 * which checks the fixed "YYYY-MM-DD" layout and the real calendar. The public day functions also
 * demand exactly ten characters through require_date, which throws std::invalid_argument
 * otherwise. Day arithmetic uses std::chrono's sys_days and needs no time zone. local_day and
 * local_midnight use the C library's local time, while iso_utc and parse_iso_instant work in UTC.
 */
#include "common/dates.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace tevra::common {

namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

bool is_digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // An empty text holds no digits, so it counts as not a number.
  return !text.empty();
}

int number(std::string_view digits) {
  int value = 0;
  // Callers pass only two or four digits already checked by is_digits, so the value cannot
  // overflow.
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// The date part of "YYYY-MM-DD...", checked against the calendar.
std::optional<year_month_day> read_date(std::string_view text) {
  // Only the first ten characters are read, so a date-time such as "2025-01-31T10:00Z" also yields
  // its date. Callers that want a bare day check the length themselves.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
  if (!is_digits(y) || !is_digits(m) || !is_digits(d)) return std::nullopt;
  year_month_day date{year(number(y)), month(static_cast<unsigned>(number(m))),
                      day(static_cast<unsigned>(number(d)))};
  // ok() rejects days the month lacks, such as 2023-02-29, and months outside 1..12.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::string day_text(year_month_day date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

year_month_day require_date(std::string_view text) {
  auto date = read_date(text);
  // The length check turns "2025-01-31x" into an error, though read_date accepts its first ten
  // characters.
  if (!date || text.size() != 10) throw std::invalid_argument("not a day: " + std::string(text));
  return *date;
}

}  // namespace

std::string local_day(std::int64_t unix_seconds) {
  std::time_t seconds = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

std::optional<std::string> parse_day(std::string_view text) {
  if (text.size() != 10 || !read_date(text)) return std::nullopt;
  return std::string(text);
}

std::string add_days(std::string_view text, int n) {
  // Counting in sys_days carries over months and years: add_days("2024-02-28", 2) gives
  // "2024-03-01".
  return day_text(year_month_day{sys_days{require_date(text)} + days{n}});
}

std::int64_t days_since_epoch(std::string_view text) {
  return sys_days{require_date(text)}.time_since_epoch().count();
}

std::string week_start(std::string_view text) {
  sys_days date{require_date(text)};
  std::chrono::weekday weekday{date};
  // c_encoding numbers Sunday 0 to Saturday 6; adding 6 modulo 7 makes Monday 0, so a Sunday gives
  // 6 and steps back to the Monday before it.
  int since_monday = static_cast<int>((weekday.c_encoding() + 6) % 7);
  return day_text(year_month_day{date - days{since_monday}});
}

std::int64_t local_midnight(std::string_view text) {
  year_month_day date = require_date(text);
  std::tm local{};
  local.tm_year = static_cast<int>(date.year()) - 1900;
  local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  // tm_isdst -1 lets mktime decide whether daylight saving applies on that day.
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local));
}

std::string iso_utc(std::int64_t unix_seconds) {
  std::time_t seconds = static_cast<std::time_t>(unix_seconds);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.000Z", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::optional<std::int64_t> parse_iso_instant(std::string_view text) {
  auto date = read_date(text);
  // Position 10 must be the T separator, and at least "YYYY-MM-DDTHH:MM" plus one more character
  // is needed, since a zone must follow.
  if (!date || text.size() < 17 || (text[10] != 'T' && text[10] != 't')) return std::nullopt;
  std::string_view clock = text.substr(11);
  if (clock.size() < 6 || clock[2] != ':' || !is_digits(clock.substr(0, 2)) ||
      !is_digits(clock.substr(3, 2))) {
    return std::nullopt;
  }
  int hours = number(clock.substr(0, 2)), minutes = number(clock.substr(3, 2)), seconds = 0;
  std::string_view rest = clock.substr(5);
  // Seconds are optional; when present, a fraction of any length may follow and is skipped.
  if (!rest.empty() && rest.front() == ':') {
    if (rest.size() < 3 || !is_digits(rest.substr(1, 2))) return std::nullopt;
    seconds = number(rest.substr(1, 2));
    rest.remove_prefix(3);
    if (!rest.empty() && rest.front() == '.') {
      rest.remove_prefix(1);
      std::size_t digits = 0;
      while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
      if (digits == 0) return std::nullopt;
      rest.remove_prefix(digits);
    }
  }
  // Ranges are checked only after parsing, so "24:00" and a leap second ":60" are refused here.
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  int offset_minutes = 0;
  if (rest == "Z" || rest == "z") {
    offset_minutes = 0;
  } else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':' &&
             is_digits(rest.substr(1, 2)) && is_digits(rest.substr(4, 2))) {
    int hh = number(rest.substr(1, 2)), mm = number(rest.substr(4, 2));
    if (hh > 23 || mm > 59) return std::nullopt;
    offset_minutes = (rest[0] == '-' ? -1 : 1) * (hh * 60 + mm);
  } else {
    return std::nullopt;
  }
  std::int64_t day_seconds = static_cast<std::int64_t>(sys_days{*date}.time_since_epoch().count()) * 86400;
  // The offset is subtracted to reach UTC: "2025-01-01T02:00+02:00" gives 20089 × 86400 + 7200 -
  // 7200 = 1735689600, midnight UTC.
  return day_seconds + hours * 3600 + minutes * 60 + seconds - offset_minutes * 60;
}

}  // namespace tevra::common
