#pragma once
// The game's rules, in one place and free of storage and time sources, so
// every figure the app shows can be worked out by hand:
//
// - Points: a card reaching "Done" for the first time earns 10 points per
//   difficulty point (10 for a card without difficulty); each logged focus
//   minute earns 1 point; the daily challenge earns its reward once.
// - Levels: from level L to L + 1 takes 100 × L points. The rank follows the
//   level (E 1-4, D 5-9, C 10-19, B 20-29, A 30-39, S 40 and up) and so does
//   the class (HUNTER_E ... HUNTER_S, SHADOW_MONARCH from level 50).
// - Energy (stamina): creating a card costs its difficulty's cost; energy
//   comes back at 1 point per minute up to the maximum, 100 + 5 per level
//   above 1.
// - Daily target: at least one card completed that day. Meeting it on
//   consecutive days grows the streak; a day without it resets the streak.
// - Penalty: only a broken streak brings one, and a mild one: for 24 hours
//   points are credited at 90 %. Nothing is ever taken away.
// - Daily challenge: one of three, chosen by the day (see challenge_for_day).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tevra::game {

// The only difficulties a card may have.
inline constexpr int kDifficultyScale[] = {1, 2, 3, 5, 8, 13, 21};

bool is_difficulty(int value);

// Energy spent creating a card of this difficulty.
int stamina_cost(int difficulty);

inline constexpr int kPointsPerDifficulty = 10;
inline constexpr int kPointsPerFocusMinute = 1;

// Points for completing a card; difficulty absent counts as 1.
int points_for_card(std::optional<int> difficulty);
int points_for_focus(int minutes);

struct LevelState {
  int level;        // from 1
  int exp;          // points inside the current level
  int exp_to_next;  // points the current level needs in total
};

int exp_to_next(int level);
LevelState level_for_exp(std::int64_t total_exp);

std::string_view rank_for_level(int level);
std::string_view class_for_level(int level);

// Energy.
inline constexpr int kStaminaBase = 100;
inline constexpr int kStaminaPerLevel = 5;
inline constexpr std::int64_t kStaminaRegenSeconds = 60;  // one point per minute

int stamina_max(int level);

// Stored energy: the amount at a moment; the current amount adds what came
// back since then.
struct StaminaState {
  int stored;
  std::int64_t updated_at;  // Unix seconds
};

int stamina_current(StaminaState state, int maximum, std::int64_t now);

// The state after spending cost at now, or nothing when there is not enough.
// A part-minute of regeneration already under way is kept.
std::optional<StaminaState> spend_stamina(StaminaState state, int maximum, int cost,
                                          std::int64_t now);

// Daily target and streak.
inline constexpr int kDailyTargetCards = 1;

bool daily_target_met(int cards_completed);

struct Streak {
  int days = 0;
  std::optional<std::string> last_day;  // the last day the target was met
};

// The streak once the target is met on today.
Streak streak_after_target(const Streak& streak, std::string_view today);

// The streak as it stands on today: 0 once a whole day has passed without
// the target.
int streak_on(const Streak& streak, std::string_view today);

// Penalty for a broken streak.
inline constexpr std::string_view kPenaltyDailyFailure = "DAILY_FAILURE";
inline constexpr int kPenaltyExpPercent = 90;
inline constexpr std::int64_t kPenaltySeconds = 24 * 3600;

// Points credited while a penalty with exp_percent is in force.
int apply_exp_percent(int amount, int percent);

// Daily challenge.
enum class ChallengeKind { cards, focus_minutes, hard_card };

struct Challenge {
  ChallengeKind kind;
  std::string_view code;    // tipo
  std::string_view title;   // titulo, for the user
  int target;               // alvo
  int reward_exp;           // recompensa_exp
};

inline constexpr int kHardCardDifficulty = 5;

// Rotates through the three challenges by the day's number since the epoch.
const Challenge& challenge_for_day(std::string_view day);

// What the day has done towards each kind of challenge.
struct DayProgress {
  int cards_completed = 0;
  int hard_cards_completed = 0;
  int focus_minutes = 0;
};

int challenge_progress(const Challenge& challenge, const DayProgress& day);

}  // namespace tevra::game
