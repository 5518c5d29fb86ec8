/*
 * Answers which calendar days a recurring schedule falls on and which day an instant is for an
 * account, working only on day text through the shared date helpers. weekday_of turns a day into 0
 * for Sunday through 6 for Saturday, and is_due uses it for WEEKDAY and CUSTOM. due_day_count
 * walks the range one day at a time through is_due.
 */
#include "routines/recurrence.hpp"

#include <algorithm>

#include "common/dates.hpp"

namespace tevra::routines {

namespace {

constexpr int kDaysPerWeek = 7;
// 1970-01-01 was a Thursday.
constexpr int kEpochWeekday = 4;

}  // namespace

bool is_recurrence(std::string_view recurrence) {
  return std::find(std::begin(kRecurrences), std::end(kRecurrences), recurrence) !=
         std::end(kRecurrences);
}

int weekday_of(std::string_view day) {
  std::int64_t days = common::days_since_epoch(day);
  // The double modulo keeps days before the epoch in range: day -5 gives ((-5 + 4) % 7 + 7) % 7 =
  // 6, a Saturday.
  return static_cast<int>(((days + kEpochWeekday) % kDaysPerWeek + kDaysPerWeek) % kDaysPerWeek);
}

bool is_due(const Schedule& schedule, std::string_view day) {
  // Plain text comparison, which orders correctly only for fixed-width year-month-day text like
  // "1970-01-01".
  if (day < schedule.start_date || day > schedule.end_date) return false;
  int weekday = weekday_of(day);
  const std::string& recurrence = schedule.recurrence;
  if (recurrence == "DAILY") return true;
  if (recurrence == "WEEKDAY") return weekday >= 1 && weekday <= 5;
  // Never negative here, because earlier days were already rejected; a start day and the day 14
  // later are both due for WEEKLY and BIWEEKLY.
  std::int64_t since_start =
      common::days_since_epoch(day) - common::days_since_epoch(schedule.start_date);
  if (recurrence == "WEEKLY") return since_start % kDaysPerWeek == 0;
  if (recurrence == "BIWEEKLY") return since_start % (2 * kDaysPerWeek) == 0;
  if (recurrence == "CUSTOM") {
    return std::find(schedule.custom_days.begin(), schedule.custom_days.end(), weekday) !=
           schedule.custom_days.end();
  }
  // An unknown recurrence is never due.
  return false;
}

int due_day_count(const Schedule& schedule) {
  int count = 0;
  for (std::string day = schedule.start_date; day <= schedule.end_date;
       day = common::add_days(day, 1)) {
    if (is_due(schedule, day)) ++count;
  }
  return count;
}

std::string end_date_for(std::string_view start_date, int duration_days) {
  // A duration of 1 ends on the start day; 0 ends the day before, so due_day_count returns 0.
  return common::add_days(start_date, duration_days - 1);
}

std::string account_day(std::int64_t unix_seconds, std::optional<int> utc_offset_minutes) {
  if (!utc_offset_minutes) return common::local_day(unix_seconds);
  constexpr std::int64_t kSecondsPerDay = 24 * 3600;
  std::int64_t local = unix_seconds + std::int64_t{*utc_offset_minutes} * 60;
  // Floor division, so an instant just before midnight UTC at a negative offset lands on the
  // previous day: local -1 second gives day -1.
  std::int64_t days = local >= 0 ? local / kSecondsPerDay : -((-local + kSecondsPerDay - 1) / kSecondsPerDay);
  return common::add_days("1970-01-01", static_cast<int>(days));
}

}  // namespace tevra::routines
