/*
 * Implements the game rules as pure functions over constant tables, with no storage or clock
 * access. Difficulty-based tables index by position in kDifficultyScale; rank and class share
 * rank_index; the level is found by subtracting each level's cost in turn. Stamina is a stored
 * amount plus one point per whole elapsed minute, capped at the maximum, and spend_stamina keeps a
 * partial minute. Days are compared as strings, with common::add_days for yesterday and
 * common::days_since_epoch for the challenge rotation.
 */
#include "game/rules.hpp"

#include <algorithm>
#include <array>

#include "common/dates.hpp"

namespace tevra::game {

namespace {

// Energy cost per difficulty, in the order of kDifficultyScale.
constexpr int kStaminaCosts[] = {5, 8, 13, 21, 34, 55, 89};

// Only the E and D bounds use this; from level 10 up each rank spans ten levels through level /
// 10.
constexpr int kLevelsPerRank = 5;
constexpr std::string_view kRanks[] = {"E", "D", "C", "B", "A", "S"};
constexpr std::string_view kClasses[] = {"HUNTER_E", "HUNTER_D", "HUNTER_C",
                                         "HUNTER_B", "HUNTER_A", "HUNTER_S"};
// At this level the class overrides the rank-based one, while the rank itself stays S.
constexpr int kTopClassLevel = 50;
constexpr std::string_view kTopClass = "SHADOW_MONARCH";

// The order here is the rotation order used by challenge_for_day, so reordering or adding entries
// changes which challenge each day gets.
constexpr std::array kChallenges{
    Challenge{ChallengeKind::cards, "cards", "Conclua 2 tarefas hoje", 2, 30},
    Challenge{ChallengeKind::focus_minutes, "focus_minutes", "Registre 25 minutos de foco hoje",
              25, 30},
    Challenge{ChallengeKind::hard_card, "hard_card", "Conclua uma tarefa de dificuldade 5 ou mais",
              1, 40},
};

// Index into the ranks: levels 1-4 E, 5-9 D, 10-19 C, 20-29 B, 30-39 A, 40+ S.
std::size_t rank_index(int level) {
  // Worked example: level 12 gives 12 / 10 + 1 = 2, C; level 45 gives 5, S; level 70 would give 8
  // and is capped at 5.
  if (level < kLevelsPerRank) return 0;
  if (level < 2 * kLevelsPerRank) return 1;
  return std::min<std::size_t>(std::size(kRanks) - 1, static_cast<std::size_t>(level / 10) + 1);
}

}  // namespace

bool is_difficulty(int value) {
  return std::find(std::begin(kDifficultyScale), std::end(kDifficultyScale), value) !=
         std::end(kDifficultyScale);
}

int stamina_cost(int difficulty) {
  auto found = std::find(std::begin(kDifficultyScale), std::end(kDifficultyScale), difficulty);
  // A value off the scale still gets a cost, four times the difficulty, so 4 costs 16.
  if (found == std::end(kDifficultyScale)) return 4 * difficulty;
  // Difficulty 8 sits at index 4 of the scale and so costs 21.
  return kStaminaCosts[found - std::begin(kDifficultyScale)];
}

int points_for_card(std::optional<int> difficulty) {
  return kPointsPerDifficulty * difficulty.value_or(1);
}

int points_for_focus(int minutes) { return kPointsPerFocusMinute * std::max(0, minutes); }

int exp_to_next(int level) { return 100 * level; }

LevelState level_for_exp(std::int64_t total_exp) {
  int level = 1;
  // Negative totals count as zero. Example: 250 points spend 100 on level 1, leaving 150, which is
  // less than level 2's 200, giving level 2 with 150 of 200.
  std::int64_t left = std::max<std::int64_t>(0, total_exp);
  while (left >= exp_to_next(level)) {
    left -= exp_to_next(level);
    ++level;
  }
  return {level, static_cast<int>(left), exp_to_next(level)};
}

std::string_view rank_for_level(int level) { return kRanks[rank_index(level)]; }

std::string_view class_for_level(int level) {
  if (level >= kTopClassLevel) return kTopClass;
  return kClasses[rank_index(level)];
}

int stamina_max(int level) { return kStaminaBase + kStaminaPerLevel * (std::max(1, level) - 1); }

int stamina_current(StaminaState state, int maximum, std::int64_t now) {
  // A now earlier than updated_at counts as no time passed; only whole minutes count.
  std::int64_t regained = std::max<std::int64_t>(0, now - state.updated_at) / kStaminaRegenSeconds;
  return static_cast<int>(std::min<std::int64_t>(maximum, state.stored + regained));
}

std::optional<StaminaState> spend_stamina(StaminaState state, int maximum, int cost,
                                          std::int64_t now) {
  int current = stamina_current(state, maximum, now);
  if (current < cost) return std::nullopt;
  std::int64_t whole_minutes =
      std::max<std::int64_t>(0, now - state.updated_at) / kStaminaRegenSeconds;
  // Example: stored 50 at second 0, now 150, maximum 110: two whole minutes, current 52, not full,
  // so the new time is 120 and the half minute under way is kept.
  bool was_full = state.stored + whole_minutes >= maximum;
  // When full, regeneration had stopped: it starts again from now.
  std::int64_t since = was_full ? now : state.updated_at + whole_minutes * kStaminaRegenSeconds;
  return StaminaState{current - cost, since};
}

bool daily_target_met(int cards_completed) { return cards_completed >= kDailyTargetCards; }

Streak streak_after_target(const Streak& streak, std::string_view today) {
  // A second completion on the same day leaves the streak unchanged.
  if (streak.last_day == today) return streak;
  // The streak grows only when the last day was yesterday; any other gap, or no last day, restarts
  // it at 1.
  bool continues = streak.last_day && *streak.last_day == common::add_days(today, -1);
  return {continues ? streak.days + 1 : 1, std::string(today)};
}

int streak_on(const Streak& streak, std::string_view today) {
  if (!streak.last_day) return 0;
  // The streak still counts on the day after its last day, since the target can still be met
  // today.
  if (*streak.last_day == today || *streak.last_day == common::add_days(today, -1)) {
    return streak.days;
  }
  return 0;
}

int apply_exp_percent(int amount, int percent) {
  // Zero and negative amounts pass unchanged; positive ones round down, so 15 at 90 percent gives
  // 13.
  if (amount <= 0) return amount;
  return amount * percent / 100;
}

const Challenge& challenge_for_day(std::string_view day) {
  auto number = common::days_since_epoch(day);
  auto count = static_cast<std::int64_t>(kChallenges.size());
  // The double modulo keeps the index non-negative for days before the epoch: day -1 gives ((-1 %
  // 3) + 3) % 3 = 2.
  return kChallenges[static_cast<std::size_t>(((number % count) + count) % count)];
}

int challenge_progress(const Challenge& challenge, const DayProgress& day) {
  switch (challenge.kind) {
    case ChallengeKind::cards: return day.cards_completed;
    case ChallengeKind::focus_minutes: return day.focus_minutes;
    case ChallengeKind::hard_card: return day.hard_cards_completed;
  }
  // Reached only for a kind not listed in the switch, which then counts as no progress.
  return 0;
}

}  // namespace tevra::game
