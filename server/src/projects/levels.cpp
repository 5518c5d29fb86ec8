/*
 * Maps a project's credited focus minutes onto ten fixed thresholds to give a level, its label and
 * the progress towards the next one, and turns how far a goal's target lies beyond the current
 * total into a clamped reward.
 */
#include "projects/levels.hpp"

#include <algorithm>
#include <array>

namespace tevra::projects {

namespace {

struct LevelStep {
  std::int64_t from_minutes;
  std::string_view label;
};

// Each level asks for about twice the focus of the one before, so early
// levels come within a week and the last ones take months.
constexpr std::array<LevelStep, kMaxLevel> kLevels{{
    {0, "Semente"},
    {30, "Broto"},
    {120, "Muda"},
    {300, "Raiz"},
    {600, "Tronco"},
    {1200, "Galhos"},
    {2400, "Copa"},
    {4800, "Árvore"},
    {9600, "Bosque"},
    {19200, "Floresta"},
}};

constexpr int kMinGoalReward = 5;
constexpr int kMaxGoalReward = 50;
constexpr std::int64_t kMinutesPerRewardPoint = 6;

}  // namespace

ProjectLevel level_for(std::int64_t total_minutes) {
  total_minutes = std::max<std::int64_t>(total_minutes, 0);
  std::size_t index = 0;
  while (index + 1 < kLevels.size() && total_minutes >= kLevels[index + 1].from_minutes) ++index;
  int level = static_cast<int>(index) + 1;
  if (index + 1 == kLevels.size()) return {level, kLevels[index].label, 100, 0};
  std::int64_t from = kLevels[index].from_minutes;
  std::int64_t to = kLevels[index + 1].from_minutes;
  // For 500 minutes: (500 - 300) * 100 / (600 - 300) = 66 percent, with 100 minutes still to go.
  int percent = static_cast<int>((total_minutes - from) * 100 / (to - from));
  return {level, kLevels[index].label, percent, to - total_minutes};
}

// A target 90 minutes ahead pays 90 / 6 = 15; 12 ahead gives 2, raised to 5; 600 ahead gives 100,
// capped at 50.
int goal_reward(std::int64_t target_minutes, std::int64_t total_minutes) {
  std::int64_t ahead = std::max<std::int64_t>(target_minutes - total_minutes, 0);
  return static_cast<int>(
      std::clamp<std::int64_t>(ahead / kMinutesPerRewardPoint, kMinGoalReward, kMaxGoalReward));
}

}  // namespace tevra::projects
