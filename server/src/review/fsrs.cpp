/*
 * Implements the FSRS scheduling formulas from the header, using its 21 default parameters.
 * retrievability gives the chance of recall at review time. next_memory turns that recall and a
 * grade into a new stability and difficulty, and interval_for turns stability into whole days.
 * schedule_review runs this for all four grades, so the chosen grade's interval can be kept in
 * order with the others. Intermediate results pass through round8 at the same points throughout.
 */
#include "review/fsrs.hpp"

#include <algorithm>
#include <cmath>

namespace tevra::review {

namespace {

// Alias of the default table, indexed 0 to 20. Lookups such as w[grade - 1] rely on grades being 1
// to 4.
constexpr const std::array<double, 21>& w = kDefaultParameters;
constexpr double kMinimumStability = 0.001;
constexpr double kMaximumStability = 36500;

// The reference implementation rounds its intermediate values to eight
// decimals; doing the same keeps long histories on the same days.
double round8(double value) { return std::round(value * 1e8) / 1e8; }

double decay() { return -w[20]; }

// The curve factor is recomputed on every call from w[20] alone.
double curve_factor() { return round8(std::pow(0.9, 1 / decay()) - 1); }

double interval_modifier() {
  // kTargetRetention equals the 0.9 used in curve_factor, so the numerator is the unrounded curve
  // factor. The modifier therefore comes out at about 1, and an interval is roughly the stability
  // rounded to days.
  return round8((std::pow(kTargetRetention, 1 / decay()) - 1) / curve_factor());
}

// Grade 1 gives w[0] = 0.212, which is above the 0.1 floor. interval_for then rounds 0.212 to 0
// and clamps it up to one day.
double initial_stability(int grade) { return std::max(w[grade - 1], 0.1); }

double initial_difficulty(int grade) {
  return round8(w[4] - std::exp((grade - 1) * w[5]) + 1);
}

double next_difficulty(double difficulty, int grade) {
  // Good (3) makes the change zero, Again adds 2·w[6] and Easy subtracts w[6], so worse grades
  // raise difficulty.
  double change = -w[6] * (grade - 3);
  // Linear damping: changes shrink as the difficulty nears its ceiling.
  double damped = difficulty + round8(change * (10 - difficulty) / 9);
  // Pulls the damped value toward the Easy starting difficulty with weight w[7], then keeps the
  // result within 1 to 10.
  double reverted = round8(w[7] * initial_difficulty(kEasy) + (1 - w[7]) * damped);
  return std::clamp(reverted, 1.0, 10.0);
}

double recall_stability(const MemoryState& memory, double recall, int grade) {
  double hard_penalty = grade == kHard ? w[15] : 1;
  double easy_bonus = grade == kEasy ? w[16] : 1;
  double s = memory.stability;
  // When recall is 1 (reviewed zero days later), the exponential term is 0 and stability stays as
  // it was. Longer gaps, lower difficulty and smaller stability make it grow more.
  double grown = s * (1 + std::exp(w[8]) * (11 - memory.difficulty) * std::pow(s, -w[9]) *
                              (std::exp((1 - recall) * w[10]) - 1) * hard_penalty * easy_bonus);
  return round8(std::clamp(grown, kMinimumStability, kMaximumStability));
}

double forget_stability(const MemoryState& memory, double recall) {
  double after = w[11] * std::pow(memory.difficulty, -w[12]) *
                 (std::pow(memory.stability + 1, w[13]) - 1) * std::exp((1 - recall) * w[14]);
  after = round8(std::clamp(after, kMinimumStability, kMaximumStability));
  // Forgetting never leaves an item more stable than it was.
  return std::min(std::max(memory.stability, kMinimumStability), after);
}

MemoryState next_memory(const std::optional<MemoryState>& memory, int grade, double recall) {
  // A first grade ignores recall: the new stability and difficulty come from the grade alone.
  if (!memory) {
    return {initial_stability(grade), std::clamp(initial_difficulty(grade), 1.0, 10.0)};
  }
  double stability = grade == kAgain ? forget_stability(*memory, recall)
                                     : recall_stability(*memory, recall, grade);
  return {stability, next_difficulty(memory->difficulty, grade)};
}

int interval_for(double stability) {
  double days = std::round(stability * interval_modifier());
  return static_cast<int>(std::clamp(days, 1.0, static_cast<double>(kMaximumIntervalDays)));
}

}  // namespace

bool is_grade(int grade) { return grade >= kAgain && grade <= kEasy; }

double retrievability(double elapsed_days, double stability) {
  return round8(std::pow(1 + curve_factor() * elapsed_days / stability, decay()));
}

Scheduled schedule_review(const std::optional<MemoryState>& memory, int elapsed_days, int grade) {
  // An item never graded is treated as fully recalled.
  double recall = memory ? retrievability(elapsed_days, memory->stability) : 1;
  // The four grades' intervals are kept strictly increasing, so a better
  // grade never brings an item back sooner.
  std::array<MemoryState, 4> memories;
  std::array<int, 4> intervals;
  for (int g = kAgain; g <= kEasy; ++g) {
    // Every grade's memory is computed even though only one is returned, because the chosen
    // interval depends on its neighbours.
    memories[g - 1] = next_memory(memory, g, recall);
    intervals[g - 1] = interval_for(memories[g - 1].stability);
  }
  // Raw intervals 1, 1, 3, 3 become 1, 2, 3, 4. Again is capped at Hard's interval, then each
  // later grade is pushed at least one day past the one before it.
  intervals[0] = std::min(intervals[0], intervals[1]);
  for (int i = 1; i < 4; ++i) intervals[i] = std::max(intervals[i], intervals[i - 1] + 1);
  // grade must already be 1 to 4, because it indexes the arrays directly.
  return {memories[grade - 1], intervals[grade - 1]};
}

}  // namespace tevra::review
