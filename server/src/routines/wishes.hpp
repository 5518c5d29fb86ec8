#pragma once
// Wishes: long goals in one line, each turned into a plan of recurring
// quests linked to it. A wish's status carries to its quests: pausing pauses
// the active ones, resuming resumes the paused ones, completing completes
// them, abandoning or deleting the wish cancels them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "events/event_log.hpp"
#include "routines/planner.hpp"
#include "storage/sqlite.hpp"

namespace tevra::routines {

inline constexpr std::string_view kWishStatuses[] = {"ACTIVE", "PAUSED", "COMPLETED", "ABANDONED"};

bool is_wish_status(std::string_view status);

// Stores the wish with its plan and its quests, starting on today; answers
// the wish.
nlohmann::json create_wish(storage::Connection& connection, events::Outbox& outbox,
                           std::string_view user_id, std::string_view title,
                           std::string_view description, const WishPlan& plan,
                           std::string_view today);

nlohmann::json wishes_json(storage::Connection& connection, std::string_view user_id,
                           const std::optional<std::string>& status);

bool wish_exists(storage::Connection& connection, std::string_view user_id,
                 std::string_view wish_id);

// The wish's quests, as the wishes page reads them.
nlohmann::json wish_quests_json(storage::Connection& connection, std::string_view wish_id);

// False when the account has no such wish.
bool set_wish_status(storage::Connection& connection, events::Outbox& outbox,
                     std::string_view user_id, std::string_view wish_id, std::string_view status);
bool delete_wish(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
                 std::string_view wish_id);

}  // namespace tevra::routines
