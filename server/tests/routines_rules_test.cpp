// The rules of routines that need no server: which days a recurrence falls
// on (month ends, leap days, an account's own midnight) and how the local
// planner writes and moves suggestions.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/dates.hpp"
#include "routines/planner.hpp"
#include "routines/recurrence.hpp"

namespace tevra::routines {
namespace {

// Checks the routine rules that run without a server: the calendar days a schedule is due on, how
// many calendar days a duration spans, which local date an instant falls on for an account's UTC
// offset, and how the local planner builds and refines its three suggestions. due_days walks every
// date from start_date to end_date one day at a time and keeps the ones is_due accepts. Each
// recurrence case therefore checks that list and due_day_count against the same expected dates.
// The loop compares ISO dates as strings, which orders them as the calendar does, and it yields
// nothing when the start is after the end. The refine tests feed refine_locally the output of an
// earlier call, so refinements stack.
std::vector<std::string> due_days(const Schedule& schedule) {
  std::vector<std::string> days;
  for (std::string day = schedule.start_date; day <= schedule.end_date; day = common::add_days(day, 1)) {
    if (is_due(schedule, day)) days.push_back(day);
  }
  return days;
}

// One table row holds a label for the trace, a schedule (recurrence name, custom weekdays, start
// and end date) and the dates due_days must return, in order.
struct RecurrenceCase {
  const char* name;
  Schedule schedule;
  std::vector<std::string> expected;
};

TEST(RecurrenceTest, DueDaysAcrossMonthEndsAndLeapDays) {
  // Biweekly from 2028-02-15 steps 14 days to the leap day and then to 03-14; the next step,
  // 03-28, is past the end. In the custom row, 02-28 being a Saturday makes 02-25 a Wednesday,
  // followed by Sunday 03-01, Wednesday 03-04 and Sunday 03-08.
  const std::vector<RecurrenceCase> cases{
      {"daily over a month end", {"DAILY", {}, "2026-01-30", "2026-02-02"},
       {"2026-01-30", "2026-01-31", "2026-02-01", "2026-02-02"}},
      {"daily over a leap day", {"DAILY", {}, "2028-02-28", "2028-03-01"},
       {"2028-02-28", "2028-02-29", "2028-03-01"}},
      {"daily over a common year's February end", {"DAILY", {}, "2027-02-28", "2027-03-01"},
       {"2027-02-28", "2027-03-01"}},
      // 2026-01-30 is a Friday.
      {"weekdays skip the weekend", {"WEEKDAY", {}, "2026-01-30", "2026-02-03"},
       {"2026-01-30", "2026-02-02", "2026-02-03"}},
      {"weekly keeps the start's weekday over a month end", {"WEEKLY", {}, "2026-01-28", "2026-02-18"},
       {"2026-01-28", "2026-02-04", "2026-02-11", "2026-02-18"}},
      {"biweekly lands on the leap day", {"BIWEEKLY", {}, "2028-02-15", "2028-03-20"},
       {"2028-02-15", "2028-02-29", "2028-03-14"}},
      // 0 Sunday, 3 Wednesday; 2026-02-28 is a Saturday.
      {"custom days over a month end", {"CUSTOM", {0, 3}, "2026-02-25", "2026-03-08"},
       {"2026-02-25", "2026-03-01", "2026-03-04", "2026-03-08"}},
      {"nothing outside the period", {"DAILY", {}, "2026-03-01", "2026-02-28"}, {}},
  };
  for (const auto& test : cases) {
    // Every case shares the same two expectations, so the case name is attached to any failure in
    // this iteration.
    SCOPED_TRACE(test.name);
    EXPECT_EQ(due_days(test.schedule), test.expected);
    // The count must agree with the walk, including zero for the reversed period.
    EXPECT_EQ(due_day_count(test.schedule), static_cast<int>(test.expected.size()));
  }
}

// The start date counts as day one, so 29 days from 2028-02-01 end on the leap day but on
// 2027-03-01 in a common year, and a one-day duration ends on its own start.
TEST(RecurrenceTest, EndDatesCountCalendarDays) {
  EXPECT_EQ(end_date_for("2028-02-01", 29), "2028-02-29");
  EXPECT_EQ(end_date_for("2027-02-01", 29), "2027-03-01");
  EXPECT_EQ(end_date_for("2026-12-31", 1), "2026-12-31");
  EXPECT_EQ(end_date_for("2026-01-01", 365), "2026-12-31");
}

TEST(RecurrenceTest, TheAccountsDayTurnsAtItsOwnMidnight) {
  // 2026-03-01T02:30:00Z.
  const std::int64_t instant = 1772332200;
  struct Case {
    int offset_minutes;
    const char* day;
  };
  // At 02:30 UTC, an offset of -150 minutes lands exactly on local midnight of 2026-03-01, while
  // -151 is one minute earlier, on 2026-02-28. The +840 and -720 rows check the far ends of the
  // offset range.
  for (const Case& test : {Case{0, "2026-03-01"}, Case{-180, "2026-02-28"}, Case{540, "2026-03-01"},
                           Case{-150, "2026-03-01"}, Case{-151, "2026-02-28"}, Case{840, "2026-03-01"},
                           Case{-720, "2026-02-28"}}) {
    SCOPED_TRACE(test.offset_minutes);
    EXPECT_EQ(account_day(instant, test.offset_minutes), test.day);
  }
  // Leap day at UTC midnight, seen from both sides of the date line.
  const std::int64_t leap_midnight = 1835395200;  // 2028-02-29T00:00:00Z
  // One hour west of UTC midnight is still 23:00 on 2028-02-28, while one hour east it is 01:00 on
  // the leap day.
  EXPECT_EQ(account_day(leap_midnight, -60), "2028-02-28");
  EXPECT_EQ(account_day(leap_midnight, 60), "2028-02-29");
  // The last second before the next UTC midnight still belongs to 2028-02-29 at offset zero.
  EXPECT_EQ(account_day(leap_midnight + 24 * 3600 - 1, 0), "2028-02-29");
}

TEST(PlannerTest, SuggestionsFollowTheGoalTheContextAndTheDuration) {
  // The request holds a goal, a free-text context and a duration in days. The context's weekday
  // names come back as custom days 1, 3 and 5, and its time of day comes back as the objective's
  // prefix and as a label.
  auto suggestions = suggest_locally({"Estudar Python", "seg, qua e sex de manhã", 30});
  ASSERT_EQ(suggestions.size(), 3u);
  const Suggestion& daily = suggestions[0];
  EXPECT_EQ(daily.recurrence, "CUSTOM");
  EXPECT_EQ(daily.custom_days, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(daily.objective_per_day, "De manhã: 25 minutos: Estudar Python");
  EXPECT_EQ(daily.duration_days, 30);
  EXPECT_EQ(daily.reward_exp_per_day, 10);
  EXPECT_NE(std::find(daily.card_labels.begin(), daily.card_labels.end(), "estudo"), daily.card_labels.end());
  EXPECT_NE(std::find(daily.card_labels.begin(), daily.card_labels.end(), "manhã"), daily.card_labels.end());
  EXPECT_EQ(suggestions[1].recurrence, "WEEKLY");
  EXPECT_EQ(suggestions[2].recurrence, "BIWEEKLY");
  // The same request always gives the same answer.
  auto again = suggest_locally({"Estudar Python", "seg, qua e sex de manhã", 30});
  EXPECT_EQ(again[0].objective_per_day, daily.objective_per_day);
  // An empty context gives no prefix, and with a 200-day duration the per-day minutes become 40
  // instead of the 25 seen above.
  EXPECT_EQ(suggest_locally({"Correr", "", 200})[0].objective_per_day, "40 minutos: Correr");
}

TEST(PlannerTest, FeedbackMovesEverySuggestionTheWayItAsks) {
  GoalRequest goal{"Correr", "", 40};
  auto base = suggest_locally(goal);  // DAILY 25 min, WEEKLY 75 min, BIWEEKLY; 40 days

  // Feedback is matched regardless of letter case. The first suggestion steps from daily to
  // weekday, the second from weekly to biweekly, and biweekly stays where it is.
  auto fewer = refine_locally({goal, base, "Quero MENOS DIAS por semana"});
  EXPECT_EQ(fewer[0].recurrence, "WEEKDAY");
  EXPECT_EQ(fewer[1].recurrence, "BIWEEKLY");
  EXPECT_EQ(fewer[2].recurrence, "BIWEEKLY");
  // Feeding the refined list back steps it again, from weekday to custom days 1, 3 and 5.
  auto fewer_again = refine_locally({goal, fewer, "menos dias"});
  EXPECT_EQ(fewer_again[0].recurrence, "CUSTOM");
  EXPECT_EQ(fewer_again[0].custom_days, (std::vector<int>{1, 3, 5}));

  // Asking for shorter cuts the daily minutes from 25 to 17 and the duration from 40 to 30 days,
  // but leaves the recurrence alone.
  auto shorter = refine_locally({goal, base, "mais curto, por favor"});
  EXPECT_EQ(shorter[0].objective_per_day, "17 minutos: Correr");
  EXPECT_EQ(shorter[0].duration_days, 30);
  EXPECT_EQ(shorter[0].recurrence, "DAILY");

  // A time-of-day request adds a prefix. A later, opposite request replaces that prefix and drops
  // the morning label instead of adding a second one.
  auto morning = refine_locally({goal, base, "prefiro de manhã"});
  EXPECT_EQ(morning[0].objective_per_day, "De manhã: 25 minutos: Correr");
  auto evening = refine_locally({goal, morning, "melhor à noite"});
  EXPECT_EQ(evening[0].objective_per_day, "À noite: 25 minutos: Correr");
  EXPECT_EQ(std::count(evening[0].card_labels.begin(), evening[0].card_labels.end(), "manhã"), 0);

  // A complaint about difficulty sets the weekly suggestion's difficulty to 3 and its reward to 15
  // experience per day.
  auto easier = refine_locally({goal, base, "dificuldade muito alta"});
  EXPECT_EQ(easier[1].card_difficulty, 3);
  EXPECT_EQ(easier[1].reward_exp_per_day, 15);

  // Feedback the planner does not recognise changes no schedule, but its text is kept verbatim in
  // the description.
  auto unknown = refine_locally({goal, base, "quero algo com música"});
  EXPECT_EQ(unknown[0].recurrence, base[0].recurrence);
  EXPECT_NE(unknown[0].description.find("quero algo com música"), std::string::npos);
}

TEST(PlannerTest, RefiningWithoutSuggestionsStartsFromTheGoal) {
  // The result matches refining the goal's own suggestions: three entries, with the first moved
  // from daily to weekday.
  auto refined = refine_locally({{"Ler livros", "", 90}, {}, "menos dias"});
  ASSERT_EQ(refined.size(), 3u);
  EXPECT_EQ(refined[0].recurrence, "WEEKDAY");
}

}  // namespace
}  // namespace tevra::routines
