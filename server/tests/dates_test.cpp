// Days and deadlines: the forms the app sends and the calendar's edges.

#include <gtest/gtest.h>

#include "board/due_date.hpp"
#include "common/dates.hpp"

namespace tevra {
namespace {

// A bare day means 23:59 in Brasília (UTC−3), so 2026-12-31 becomes 2027-01-01T02:59Z; a date-time
// needs an explicit zone and its fraction is dropped, e.g. 01:30+05:30 minus 5 h 30 gives 20:00Z
// the day before; invalid days, 24:00, no zone or trailing text give nullopt.
TEST(DueDateTest, ReadsDaysAsEndOfDayInBrasiliaAndDateTimesWithTheirZone) {
  struct Case {
    const char* input;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"2026-12-31", "2027-01-01T02:59:00.000Z"},
      {"2028-02-29", "2028-03-01T02:59:00.000Z"},
      {"2026-12-31T10:00:00-03:00", "2026-12-31T13:00:00.000Z"},
      {"2026-12-31T10:00:00.123Z", "2026-12-31T10:00:00.000Z"},
      {"2026-12-31T10:00Z", "2026-12-31T10:00:00.000Z"},
      {"2026-06-01T01:30:00+05:30", "2026-05-31T20:00:00.000Z"},
      {"2026-02-29", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"31/12/2026", std::nullopt},
      {"2026-12-31T10:00:00", std::nullopt},  // no zone: ambiguous
      {"2026-12-31T24:00:00Z", std::nullopt},
      {"2026-12-31T10:00:00.Z", std::nullopt},
      {"amanhã", std::nullopt},
      {"", std::nullopt},
      {"2026-12-31<script>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(board::parse_due(c.input), c.expected);
  }
}

// week_start returns the Monday on or before the day (Sunday the 13th gives the 7th, a Monday
// gives itself); one hour after local midnight is still the same local day, and single-digit
// months are refused.
TEST(DatesTest, DayArithmeticAndWeeks) {
  EXPECT_EQ(common::add_days("2026-12-31", 1), "2027-01-01");
  EXPECT_EQ(common::add_days("2024-03-01", -1), "2024-02-29");
  EXPECT_EQ(common::week_start("2026-12-13"), "2026-12-07");  // a Sunday
  EXPECT_EQ(common::week_start("2026-12-07"), "2026-12-07");  // a Monday
  EXPECT_EQ(common::days_since_epoch("1970-01-02"), 1);
  EXPECT_FALSE(common::parse_day("2026-1-01"));
  EXPECT_EQ(common::local_day(common::local_midnight("2026-12-12") + 3600), "2026-12-12");
}

}  // namespace
}  // namespace tevra
