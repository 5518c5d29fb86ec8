// A project's level from its focus minutes, and the points a goal pays,
// at the edges of each step.

#include <gtest/gtest.h>

#include "projects/levels.hpp"

namespace tevra::projects {
namespace {

// Worked cases: level 1 spans 0 to 30 minutes, so 15 gives 50% with 15 to go, and 29 gives 29/30
// rounded down to 96%; level 2 spans 30 to 120, so 119 gives 89/90, that is 98%.
TEST(ProjectLevelsTest, LevelsMoveAtTheirThresholdsAndStopAtTheTop) {
  struct Case {
    std::int64_t minutes;
    int level;
    int percent;
    std::int64_t to_next;
  };
  const Case cases[] = {
      {-5, 1, 0, 30},         // nothing logged reads as the start
      {0, 1, 0, 30},          {15, 1, 50, 15},     {29, 1, 96, 1},      {30, 2, 0, 90},
      {119, 2, 98, 1},        {120, 3, 0, 180},    {9599, 8, 99, 1},    {9600, 9, 0, 9600},
      {19199, 9, 99, 1},      {19200, 10, 100, 0}, {5'000'000, 10, 100, 0},
  };
  for (const Case& c : cases) {
    ProjectLevel level = level_for(c.minutes);
    EXPECT_EQ(level.level, c.level) << c.minutes;
    EXPECT_EQ(level.progress_percent, c.percent) << c.minutes;
    EXPECT_EQ(level.minutes_to_next, c.to_next) << c.minutes;
    EXPECT_FALSE(level.label.empty()) << c.minutes;
  }
  // Levels 1 and 2 carry different labels.
  EXPECT_NE(level_for(0).label, level_for(30).label);
}

// The reward is the minutes still ahead divided by six, rounded down and clamped: 101 over 100 is
// 1/6, raised to 5; 165 over 100 is 65/6, that is 10; 400 over 100 is exactly 50; anything larger
// stays 50.
TEST(ProjectLevelsTest, GoalRewardIsOnePointPerSixMinutesAheadBetweenFiveAndFifty) {
  struct Case {
    std::int64_t target;
    std::int64_t total;
    int reward;
  };
  const Case cases[] = {
      {101, 100, 5},   {106, 100, 5},  {160, 100, 10}, {165, 100, 10},
      {400, 100, 50},  {401, 100, 50}, {700, 100, 50}, {1'000'000, 0, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(goal_reward(c.target, c.total), c.reward) << c.target << " over " << c.total;
  }
}

}  // namespace
}  // namespace tevra::projects
