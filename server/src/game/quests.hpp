#pragma once
// Reading the account's game records: quests and recurring quests (made by
// the routines features; until then an account simply has none) and the
// points log.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "storage/sqlite.hpp"

namespace tevra::game {

inline constexpr std::string_view kQuestStatuses[] = {"ACTIVE", "COMPLETED", "FAILED"};
inline constexpr std::string_view kRecurringStatuses[] = {"ACTIVE",  "COMPLETED", "PAUSED",
                                                          "EXPIRED", "CANCELLED", "ABANDONED"};

// The account's quests, newest first, only those with the status when given.
nlohmann::json quests_json(storage::Connection& connection, std::string_view user_id,
                           const std::optional<std::string>& status);
nlohmann::json recurring_quests_json(storage::Connection& connection, std::string_view user_id,
                                     const std::optional<std::string>& status);

// The newest entries of the points log, at most limit.
nlohmann::json exp_log_json(storage::Connection& connection, std::string_view user_id, int limit);

}  // namespace tevra::game
