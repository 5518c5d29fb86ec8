/*
 * Applies the level rule of a lesson in whole numbers. score_answers tallies the questions that
 * stand, and decide_level compares the share right against 4/5 and 1/2 by cross-multiplying.
 * lesson_points scales level times kPointsPerLevel by that share, rounding half up.
 */
#include "study/lesson_outcome.hpp"

#include "study/levels.hpp"

namespace tevra::study {

namespace {

// Shares as fractions, compared in whole numbers so 4 of 5 is exactly 80%.
constexpr int kUpNumerator = 4;
constexpr int kUpDenominator = 5;
constexpr int kDownNumerator = 1;
constexpr int kDownDenominator = 2;

// Example: 4 of 5 gives 4×5 = 20 ≥ 5×4 = 20, so the level goes up; 2 of 5 fails 1/2, since 2×2 = 4
// < 5.
bool share_at_least(Score score, int numerator, int denominator) {
  return score.correct * denominator >= score.total * numerator;
}

}  // namespace

std::string_view outcome_name(Outcome outcome) {
  switch (outcome) {
    case Outcome::level_up: return "LEVEL_UP";
    case Outcome::hold_cap: return "HOLD_CAP";
    case Outcome::level_down: return "LEVEL_DOWN";
    case Outcome::hold: break;
  }
  return "HOLD";
}

LevelDecision decide_level(int level, Score score) {
  if (score.total <= 0) return {Outcome::hold, level};
  if (share_at_least(score, kUpNumerator, kUpDenominator)) {
    if (level >= kMaxLevel) return {Outcome::hold_cap, level};
    return {Outcome::level_up, level + 1};
  }
  if (!share_at_least(score, kDownNumerator, kDownDenominator) && level > kMinLevel) {
    return {Outcome::level_down, level - 1};
  }
  return {Outcome::hold, level};
}

int lesson_points(int level, Score score) {
  if (score.total <= 0) return 0;
  // Example: level 3 with 7 of 10 right gives most = 75 and (1050 + 10) / 20 = 53, so 52.5 rounds
  // up.
  int most = level * kPointsPerLevel;
  // Rounded half up, in whole numbers.
  return (2 * most * score.correct + score.total) / (2 * score.total);
}

// The answer >= 0 test stops a blank answer (-1) from matching the -1 default of a missing
// answer_index.
bool answered_right(const nlohmann::json& question, int answer) {
  return answer >= 0 && question.value("answer_index", -1) == answer;
}

Score score_answers(const nlohmann::json& questions, const std::vector<int>& answers) {
  Score score;
  // Answers are paired with questions by position; questions past the end of answers are not
  // counted.
  for (std::size_t i = 0; i < questions.size() && i < answers.size(); ++i) {
    if (questions[i].value("disputed", false)) continue;
    ++score.total;
    if (answered_right(questions[i], answers[i])) ++score.correct;
  }
  return score;
}

}  // namespace tevra::study
