#pragma once
// Which days a recurring quest falls on, and the account's own calendar day.
// Free of storage and clocks, so every rule can be checked by hand:
//
// - DAILY: every day. WEEKDAY: Monday to Friday.
// - WEEKLY: the weekday of the start date. BIWEEKLY: that weekday every
//   other week, counted from the start date.
// - CUSTOM: the listed weekdays, 0 Sunday ... 6 Saturday.
// A quest is due only from its start date to its end date, both included.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevra::routines {

inline constexpr std::string_view kRecurrences[] = {"DAILY", "WEEKDAY", "WEEKLY", "BIWEEKLY",
                                                    "CUSTOM"};

bool is_recurrence(std::string_view recurrence);

struct Schedule {
  std::string recurrence;
  std::vector<int> custom_days;  // CUSTOM only
  std::string start_date;
  std::string end_date;
};

// 0 Sunday ... 6 Saturday, for a valid day text.
int weekday_of(std::string_view day);

bool is_due(const Schedule& schedule, std::string_view day);

// The due days from start to end.
int due_day_count(const Schedule& schedule);

// The end date of a quest that runs duration_days calendar days from start.
std::string end_date_for(std::string_view start_date, int duration_days);

// The calendar day of an instant for an account: at its UTC offset when the
// app has sent one, in the server's own zone otherwise.
std::string account_day(std::int64_t unix_seconds, std::optional<int> utc_offset_minutes);

}  // namespace tevra::routines
