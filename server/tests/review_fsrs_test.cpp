/*
 * Checks the review scheduler against fixed reference histories. Each history starts from no
 * memory state. Every step passes its days since the previous review and its grade to
 * `schedule_review`, compares the returned stability, difficulty and interval with the listed
 * values, and carries the new memory into the next step. A second test pins `retrievability` at 1
 * right after a review and at 0.9 once the elapsed days equal the stability.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "review/fsrs.hpp"

namespace {

using tevra::review::MemoryState;
using tevra::review::schedule_review;

// One review in a history: its inputs (days since the last review, grade 1 to 4) and the
// stability, difficulty and whole-day interval it must produce.
struct Step {
  int elapsed_days;  // since the previous review
  int grade;
  double stability;
  double difficulty;
  int interval_days;
};

struct History {
  std::string name;
  std::vector<Step> steps;
};

// Made with ts-fsrs 5.4.2 (FSRS-6, default parameters, retention 0.9, whole
// days: enable_short_term false, no fuzz), each review given the listed
// number of days after the one before.
const std::vector<History> kReferenceHistories = {
    {"again first", {{0, 1, 0.212, 6.4133, 1}}},
    {"hard first", {{0, 2, 1.2931, 5.11217071, 2}}},
    {"good first", {{0, 3, 2.3065, 2.11810397, 3}}},
    {"easy first", {{0, 4, 8.2956, 1, 8}}},
    {"good good good good",
     {{0, 3, 2.3065, 2.11810397, 3},
      {3, 3, 13.82690327, 2.11121424, 14},
      {14, 3, 56.95670978, 2.1043314, 57},
      {57, 3, 196.23528243, 2.09745544, 196}}},
    {"again then good",
     {{0, 1, 0.212, 6.4133, 1}, {1, 3, 1.88678762, 6.40211507, 3}, {3, 3, 7.63823104, 6.39094132, 8}}},
    {"good then forgotten late",
     {{0, 3, 2.3065, 2.11810397, 3},
      {3, 3, 13.82690327, 2.11121424, 14},
      {30, 1, 1.90694997, 7.39223814, 2},
      {2, 3, 5.35027223, 7.38007427, 5}}},
    {"easy easy hard",
     {{0, 4, 8.2956, 1, 8}, {8, 4, 65.62422648, 1, 66}, {66, 2, 171.95883418, 4.01060897, 172}}},
    {"reviewed early",
     {{0, 3, 2.3065, 2.11810397, 3}, {1, 3, 7.31530068, 2.11121424, 7}, {2, 4, 23.81924148, 1, 24}}},
    {"mixed",
     {{0, 2, 1.2931, 5.11217071, 2},
      {2, 1, 0.40717516, 8.37863212, 1},
      {1, 2, 1.11966224, 8.90888882, 2},
      {5, 3, 4.09990351, 8.8952083, 4},
      {4, 4, 10.86274119, 8.51126677, 11}}},
};

TEST(ReviewScheduler, FollowsTheReferenceImplementationOverWholeHistories) {
  for (const History& history : kReferenceHistories) {
    // An empty optional stands for an item never reviewed, so each history's first step is
    // scheduled as a first review.
    std::optional<MemoryState> memory;
    for (std::size_t i = 0; i < history.steps.size(); ++i) {
      const Step& step = history.steps[i];
      SCOPED_TRACE(history.name + ", review " + std::to_string(i + 1));
      auto next = schedule_review(memory, step.elapsed_days, step.grade);
      // The reference values are given to eight decimals, so the state is compared within 1e-6,
      // while the whole-day interval must match exactly.
      EXPECT_NEAR(next.memory.stability, step.stability, 1e-6);
      EXPECT_NEAR(next.memory.difficulty, step.difficulty, 1e-6);
      EXPECT_EQ(next.interval_days, step.interval_days);
      // Steps are chained, so one wrong state puts every later step of that history off too.
      memory = next.memory;
    }
  }
}

TEST(ReviewScheduler, RetrievabilityIsTheTargetRetentionAfterOneStability) {
  // The first argument is elapsed days and the second is stability. With 50 days against a
  // stability of 5, recall falls below 0.9, whereas swapping the two would raise it.
  EXPECT_DOUBLE_EQ(tevra::review::retrievability(0, 5), 1.0);
  EXPECT_NEAR(tevra::review::retrievability(5, 5), 0.9, 1e-6);
  EXPECT_LT(tevra::review::retrievability(50, 5), 0.9);
}

}  // namespace
