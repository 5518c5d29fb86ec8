#pragma once
// The account's recurring quests and their days. A quest is made from an
// approved suggestion; settling an account, at its own today, does the rest:
// - a due day gets its card on the board and an OPEN day;
// - an OPEN day whose card reached "Done" is KEPT: one day of progress and
//   the quest's points, exactly once (the day's row changes state only once,
//   inside the write transaction);
// - an OPEN day that ended without its card done is MISSED: progress stays
//   (nothing is taken back) and the account gets the game's mild penalty, at
//   most one in force at a time;
// - a quest whose kept days reach its total is COMPLETED; one past its end
//   date is EXPIRED.
// Days on which no card was placed (the server was off, the quest paused)
// are never counted as missed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/changes.hpp"
#include "events/event_log.hpp"
#include "routines/suggestion.hpp"
#include "storage/sqlite.hpp"

namespace tevra::routines {

inline constexpr std::string_view kRecurringStatuses[] = {"ACTIVE",  "COMPLETED", "PAUSED",
                                                          "EXPIRED", "CANCELLED", "ABANDONED"};

bool is_recurring_status(std::string_view status);

// Makes an ACTIVE quest from start_day for the suggestion's duration.
std::string create_recurring(storage::Connection& connection, events::Outbox& outbox,
                             std::string_view user_id, const Suggestion& suggestion,
                             std::string_view start_day,
                             const std::optional<std::string>& wish_id);

// False when the account has no such quest.
bool set_recurring_status(storage::Connection& connection, events::Outbox& outbox,
                          std::string_view user_id, std::string_view quest_id,
                          std::string_view status);
bool delete_recurring(storage::Connection& connection, events::Outbox& outbox,
                      std::string_view user_id, std::string_view quest_id);

// The quest as the app reads it, or null.
nlohmann::json recurring_json(storage::Connection& connection, std::string_view user_id,
                              std::string_view quest_id);

struct SettleCount {
  int placed = 0;
  int kept = 0;
  int missed = 0;
};

// Brings accounts' quests up to their today (see above). One settlement
// serves many accounts within one transaction, each statement prepared once.
class Settlement {
public:
  explicit Settlement(storage::Connection& connection);

  SettleCount settle(events::Outbox& outbox, std::string_view user_id, std::string_view today,
                     std::int64_t now);

private:
  struct QuestDay;
  struct ActiveQuest;

  int keep_done_days(events::Outbox& outbox, std::string_view user_id, std::int64_t now);
  bool keep_day(events::Outbox& outbox, std::string_view user_id, const QuestDay& open,
                std::int64_t now);
  int miss_past_days(events::Outbox& outbox, std::string_view user_id, std::string_view today,
                     std::int64_t now);
  std::vector<ActiveQuest> quests_to_settle(std::string_view user_id, std::string_view today);
  bool place_day(events::Outbox& outbox, std::string_view user_id, const ActiveQuest& quest,
                 std::string_view today);

  // The statement in slot, prepared on its first use and ready to bind.
  storage::Statement& ready(std::optional<storage::Statement>& slot, std::string_view sql);

  storage::Connection& connection_;
  // Made on first use: most settlements of a single account change nothing.
  std::optional<board::CardPlacer> placer_;
  std::optional<storage::Statement> done_days_;
  std::optional<storage::Statement> keep_day_;
  std::optional<storage::Statement> count_day_;
  std::optional<storage::Statement> miss_days_;
  std::optional<storage::Statement> quests_to_settle_;
  std::optional<storage::Statement> day_exists_;
  std::optional<storage::Statement> insert_day_;
  std::optional<storage::Statement> mark_settled_;
};

// Brings one account's quests up to its today.
SettleCount settle_account(storage::Connection& connection, events::Outbox& outbox,
                           std::string_view user_id, std::string_view today, std::int64_t now);

}  // namespace tevra::routines
