// The game's rules as pure functions: every figure the app shows follows
// from these, so each rule is checked at its boundaries.

#include <gtest/gtest.h>

#include <set>

#include "game/rules.hpp"

namespace tevra::game {
namespace {

// Pairs each allowed difficulty with its creation cost. Off the scale, 4 is not a difficulty yet
// still gets a cost: 4 × 4 = 16.
TEST(GameRulesTest, CreatingACardCostsItsDifficultysEnergy) {
  const std::pair<int, int> costs[] = {{1, 5},   {2, 8},   {3, 13}, {5, 21},
                                       {8, 34},  {13, 55}, {21, 89}};
  for (auto [difficulty, cost] : costs) {
    SCOPED_TRACE(difficulty);
    EXPECT_TRUE(is_difficulty(difficulty));
    EXPECT_EQ(stamina_cost(difficulty), cost);
  }
  EXPECT_FALSE(is_difficulty(4));
  EXPECT_EQ(stamina_cost(4), 16);  // off the scale: four per point
}

// Level n needs 100 × n points, so thresholds add up: level 2 at 100, level 3 at 100 + 200 = 300.
// For 299, 199 of the 200 needed for level 3. Negative totals stay at level 1 with 0.
TEST(GameRulesTest, LevelsNeedAHundredPointsTimesTheLevel) {
  struct Case {
    std::int64_t total;
    LevelState expected;
  };
  const Case cases[] = {
      {0, {1, 0, 100}},   {99, {1, 99, 100}},   {100, {2, 0, 200}},
      {299, {2, 199, 200}}, {300, {3, 0, 300}}, {-5, {1, 0, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    LevelState state = level_for_exp(c.total);
    EXPECT_EQ(state.level, c.expected.level);
    EXPECT_EQ(state.exp, c.expected.exp);
    EXPECT_EQ(state.exp_to_next, c.expected.exp_to_next);
  }
}

// Rank changes at levels 5, 10, 20, 30 and 40; the class follows the rank until level 50, where
// the rank stays S but the class becomes SHADOW_MONARCH.
TEST(GameRulesTest, RankAndClassFollowTheLevel) {
  struct Case {
    int level;
    std::string_view rank;
    std::string_view player_class;
  };
  const Case cases[] = {
      {1, "E", "HUNTER_E"},  {4, "E", "HUNTER_E"},  {5, "D", "HUNTER_D"},
      {9, "D", "HUNTER_D"},  {10, "C", "HUNTER_C"}, {19, "C", "HUNTER_C"},
      {20, "B", "HUNTER_B"}, {30, "A", "HUNTER_A"}, {39, "A", "HUNTER_A"},
      {40, "S", "HUNTER_S"}, {49, "S", "HUNTER_S"}, {50, "S", "SHADOW_MONARCH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(rank_for_level(c.level), c.rank);
    EXPECT_EQ(class_for_level(c.level), c.player_class);
  }
}

TEST(GameRulesTest, PointsForCardsAndFocus) {
  // Card points are ten per difficulty point; a card without a difficulty counts as 10. Focus
  // earns a point per minute, and negative minutes earn 0.
  EXPECT_EQ(points_for_card(8), 80);
  EXPECT_EQ(points_for_card(std::nullopt), 10);
  EXPECT_EQ(points_for_focus(25), 25);
  EXPECT_EQ(points_for_focus(-3), 0);
}

// A point comes back per full 60 s after updated_at: 59 s brings none, 60 s one. Regain stops at
// the maximum, and a now earlier than updated_at keeps the stored value.
TEST(GameRulesTest, EnergyComesBackAPointPerMinuteUpToTheMaximum) {
  StaminaState state{40, 1000};
  EXPECT_EQ(stamina_current(state, 100, 1000), 40);
  EXPECT_EQ(stamina_current(state, 100, 1059), 40);
  EXPECT_EQ(stamina_current(state, 100, 1060), 41);
  EXPECT_EQ(stamina_current(state, 100, 1000 + 59 * 60), 99);
  EXPECT_EQ(stamina_current(state, 100, 1000 + 600 * 60), 100);
  EXPECT_EQ(stamina_current(state, 100, 900), 40);  // a clock that went back regains nothing
  EXPECT_EQ(stamina_max(1), 100);
  EXPECT_EQ(stamina_max(3), 110);
}

TEST(GameRulesTest, SpendingKeepsAMinuteAlreadyUnderWay) {
  // 150 s after the last change: 2 points back and 30 s towards the next.
  auto after = spend_stamina({40, 1000}, 100, 21, 1150);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->stored, 21);
  EXPECT_EQ(after->updated_at, 1120);
  EXPECT_EQ(stamina_current(*after, 100, 1180), 22);  // the next point 30 s later, not 60
}

TEST(GameRulesTest, SpendingFromFullStartsRegainingFromThen) {
  // At full stamina no time was accruing, so updated_at restarts at now; 59 s later nothing has
  // come back yet.
  auto after = spend_stamina({100, 0}, 100, 8, 5000);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->stored, 92);
  EXPECT_EQ(after->updated_at, 5000);
  EXPECT_EQ(stamina_current(*after, 100, 5059), 92);
}

TEST(GameRulesTest, SpendingMoreThanThereIsChangesNothing) {
  // At 119 s only one full minute has passed: 10 + 1 = 11 < 13, so nullopt and nothing spent. At
  // 180 s, 10 + 3 = 13 is exactly enough and leaves 0.
  EXPECT_FALSE(spend_stamina({10, 0}, 100, 13, 119));  // 11 by then
  auto exactly = spend_stamina({10, 0}, 100, 13, 180);  // 13 by then
  ASSERT_TRUE(exactly);
  EXPECT_EQ(exactly->stored, 0);
}

TEST(GameRulesTest, StreakGrowsOnConsecutiveDaysAndRestartsAfterAGap) {
  // Same-day targets count once, the next calendar day adds one (also across a year end), and
  // streak_on gives 0 once a whole day passes unmet.
  Streak streak;
  streak = streak_after_target(streak, "2026-12-30");
  EXPECT_EQ(streak.days, 1);
  streak = streak_after_target(streak, "2026-12-30");  // the same day counts once
  EXPECT_EQ(streak.days, 1);
  streak = streak_after_target(streak, "2026-12-31");
  streak = streak_after_target(streak, "2027-01-01");  // across the year
  EXPECT_EQ(streak.days, 3);
  EXPECT_EQ(streak_on(streak, "2027-01-01"), 3);
  EXPECT_EQ(streak_on(streak, "2027-01-02"), 3);  // today may still meet it
  EXPECT_EQ(streak_on(streak, "2027-01-03"), 0);  // a whole day passed without it
  streak = streak_after_target(streak, "2027-01-03");
  EXPECT_EQ(streak.days, 1);
  EXPECT_EQ(streak_on(Streak{}, "2027-01-03"), 0);
}

TEST(GameRulesTest, PenaltyCreditsLessButNeverTakesAway) {
  // Reduced points round down: 25 at 90 % is 22.5, credited as 22; zero stays zero, never
  // negative.
  EXPECT_EQ(apply_exp_percent(50, kPenaltyExpPercent), 45);
  EXPECT_EQ(apply_exp_percent(25, kPenaltyExpPercent), 22);
  EXPECT_EQ(apply_exp_percent(25, 100), 25);
  EXPECT_EQ(apply_exp_percent(0, kPenaltyExpPercent), 0);
}

TEST(GameRulesTest, DailyChallengeRotatesThroughEveryKind) {
  std::set<std::string_view> codes;
  for (std::string_view day : {"2026-12-29", "2026-12-30", "2026-12-31"}) {
    codes.insert(challenge_for_day(day).code);
    // Comparing addresses checks that the same day returns the very same Challenge object, not
    // merely an equal one.
    EXPECT_EQ(&challenge_for_day(day), &challenge_for_day(day));  // stable within a day
  }
  EXPECT_EQ(codes.size(), 3u);

  DayProgress day{.cards_completed = 2, .hard_cards_completed = 1, .focus_minutes = 10};
  for (std::string_view each : {"2026-12-29", "2026-12-30", "2026-12-31"}) {
    const Challenge& challenge = challenge_for_day(each);
    // Each challenge kind measures one field of DayProgress: all cards, hard cards, or focus
    // minutes.
    int expected = challenge.kind == ChallengeKind::cards           ? 2
                   : challenge.kind == ChallengeKind::hard_card     ? 1
                                                                    : 10;
    EXPECT_EQ(challenge_progress(challenge, day), expected);
  }
}

}  // namespace
}  // namespace tevra::game
