#pragma once
// Spaced-repetition scheduling with FSRS-6 and its published default
// parameters, counted in whole days: each grade moves an item's memory
// (stability in days, difficulty from 1 to 10) and sets the interval after
// which its retrievability falls to the target retention.

#include <array>
#include <optional>

namespace tevra::review {

// Grades as the review session gives them.
inline constexpr int kAgain = 1;  // "Errei"
inline constexpr int kHard = 2;   // "Difícil"
inline constexpr int kGood = 3;   // "Bom"
inline constexpr int kEasy = 4;   // "Fácil"

bool is_grade(int grade);

inline constexpr std::array<double, 21> kDefaultParameters{
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
inline constexpr double kTargetRetention = 0.9;
inline constexpr int kMaximumIntervalDays = 36500;

struct MemoryState {
  double stability = 0;   // days until retrievability falls to 90%
  double difficulty = 0;  // 1 (easy) to 10 (hard)
};

struct Scheduled {
  MemoryState memory;
  int interval_days = 1;
};

// Probability of recall elapsed_days after the last review.
double retrievability(double elapsed_days, double stability);

// The memory after a grade given elapsed_days after the last review (no
// memory for an item never graded), and the days until the next review.
Scheduled schedule_review(const std::optional<MemoryState>& memory, int elapsed_days, int grade);

}  // namespace tevra::review
