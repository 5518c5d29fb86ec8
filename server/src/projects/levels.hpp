#pragma once
// A project's level from the focus minutes credited to it, and the reward a
// goal pays: pure rules, shared by the store and its tests.

#include <cstdint>
#include <string_view>

namespace tevra::projects {

inline constexpr int kMaxLevel = 10;

struct ProjectLevel {
  int level;                   // 1 to kMaxLevel
  std::string_view label;      // the level's name
  int progress_percent;        // 0 to 100 towards the next level; 100 at the top
  std::int64_t minutes_to_next;  // 0 at the top
};

ProjectLevel level_for(std::int64_t total_minutes);

// The points a goal pays when the project's total crosses its target:
// one per 6 minutes still to go when it was set, from 5 to 50.
int goal_reward(std::int64_t target_minutes, std::int64_t total_minutes);

}  // namespace tevra::projects
