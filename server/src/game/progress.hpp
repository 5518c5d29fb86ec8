#pragma once
// What the account's work does to its game state: points with their level,
// rank and class changes, energy spent, the day's activity with its target,
// streak and challenge, and the closing of past days. Each function works
// inside the caller's write transaction and adds its events to the outbox.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "events/event_log.hpp"
#include "game/rules.hpp"
#include "storage/sqlite.hpp"

namespace tevra::game {

// Where points came from, as the points log and its events name it.
inline constexpr std::string_view kSourceCard = "card_completed";
inline constexpr std::string_view kSourceFocus = "focus_session";
inline constexpr std::string_view kSourceChallenge = "daily_challenge";

struct ExpAward {
  std::string_view source;
  std::string source_detail;  // for the user: what earned the points
  int base_amount;            // before any penalty in force
};

// Credits the points and returns the amount credited.
int award_exp(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
              const ExpAward& award, std::int64_t now);

struct StaminaSpend {
  bool spent;   // false: not enough energy, nothing changed
  int current;  // after spending, or what there is when nothing was spent
  int maximum;
};

StaminaSpend spend_stamina(storage::Connection& connection, events::Outbox& outbox,
                           std::string_view user_id, int cost, std::int64_t now);

// A card reached "Done" for the first time today.
void record_card_completed(storage::Connection& connection, events::Outbox& outbox,
                           std::string_view user_id, std::optional<int> difficulty,
                           std::int64_t now);

// Focus minutes logged today.
void record_focus_minutes(storage::Connection& connection, events::Outbox& outbox,
                          std::string_view user_id, int minutes, std::int64_t now);

struct DayRecord {
  DayProgress progress;
  int exp_gained = 0;
  bool target_met = false;
  bool challenge_met = false;
  bool challenge_claimed = false;
};

DayRecord load_day(storage::Connection& connection, std::string_view user_id,
                   std::string_view day);

nlohmann::json daily_json(std::string_view day, const DayRecord& record);
nlohmann::json challenge_json(std::string_view day, const DayRecord& record);

// Credits today's challenge once it is met; claiming again changes nothing.
// False when the challenge is not met.
bool claim_challenge(storage::Connection& connection, events::Outbox& outbox,
                     std::string_view user_id, std::int64_t now);

// Closes the days since the last call: a streak that a missed day broke is
// reset and brings one penalty. Returns the number of penalties applied.
int close_past_days(storage::Connection& connection, events::Outbox& outbox,
                    std::string_view user_id, std::int64_t now);

// Applies the game's one mild penalty (points at kPenaltyExpPercent for
// kPenaltySeconds) for the reason given, unless a penalty of this type is
// already in force: a bad day never costs more than one. True when applied.
bool apply_penalty_once(storage::Connection& connection, events::Outbox& outbox,
                        std::string_view user_id, std::string_view penalty_type,
                        std::string_view triggered_by, std::int64_t now);

// The penalties in force at now, as the app reads them.
nlohmann::json penalties_json(storage::Connection& connection, std::string_view user_id,
                              std::int64_t now);

}  // namespace tevra::game
