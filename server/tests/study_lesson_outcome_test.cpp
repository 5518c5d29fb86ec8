// The level rule and the lesson's points, case by case at the thresholds,
// the ends of the scale and the lessons with nothing left to count; and
// scoring that leaves disputed questions out and counts blanks as wrong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study/lesson_outcome.hpp"

namespace tevra::study {
namespace {

struct LevelCase {
  int level;
  Score score;
  std::string outcome;
  int level_after;
  int points;
};

TEST(LessonOutcomeTest, TheLevelRuleAndItsPoints) {
  const std::vector<LevelCase> cases{
      {3, {4, 5}, "LEVEL_UP", 4, 60},     // exactly 80%
      {3, {3, 4}, "HOLD", 3, 56},         // 75%: just under the step up
      {3, {2, 4}, "HOLD", 3, 38},         // exactly 50% holds (37.5 rounds up)
      {3, {1, 3}, "LEVEL_DOWN", 2, 25},   // below 50%
      {3, {0, 4}, "LEVEL_DOWN", 2, 0},
      {1, {0, 4}, "HOLD", 1, 0},          // nothing below level 1
      {9, {4, 4}, "LEVEL_UP", 10, 225},
      {10, {4, 4}, "HOLD_CAP", 10, 250},  // at the top of the scale
      {10, {3, 4}, "HOLD", 10, 188},
      {10, {1, 4}, "LEVEL_DOWN", 9, 63},
      {5, {0, 0}, "HOLD", 5, 0},          // every question disputed
      {2, {1, 1}, "LEVEL_UP", 3, 50},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.score.correct) +
                 "/" + std::to_string(c.score.total));
    LevelDecision decision = decide_level(c.level, c.score);
    EXPECT_EQ(outcome_name(decision.outcome), c.outcome);
    EXPECT_EQ(decision.level_after, c.level_after);
    EXPECT_EQ(lesson_points(c.level, c.score), c.points);
  }
}

TEST(LessonOutcomeTest, ScoringSkipsDisputedQuestionsAndCountsBlanksAsWrong) {
  nlohmann::json questions = nlohmann::json::array({
      {{"answer_index", 0}},
      {{"answer_index", 2}, {"disputed", true}},
      {{"answer_index", 1}},
      {{"answer_index", 3}},
  });
  Score score = score_answers(questions, {0, 2, -1, 3});
  EXPECT_EQ(score.correct, 2);
  EXPECT_EQ(score.total, 3);
  // A disputed question answered wrong does not count against the score.
  score = score_answers(questions, {0, 0, 1, 3});
  EXPECT_EQ(score.correct, 3);
  EXPECT_EQ(score.total, 3);
  EXPECT_FALSE(answered_right({{"answer_index", 0}}, -1));
}

}  // namespace
}  // namespace tevra::study
