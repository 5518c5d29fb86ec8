/*
 * String constants for the assistant's tool names. toolbox.cpp keys its tool table on them and
 * finds a call by exact, case-sensitive match. The intent reader names the calls it builds with
 * them and compares recalled calls against them.
 */
#pragma once
// The assistant's tools, by the names the app labels them with.

#include <string_view>

namespace tevra::architect::tools {

inline constexpr std::string_view kViewBoard = "view_board";
// Several strings carry a verb prefix that their constant drops. The string, not the constant
// name, is what models, recorded calls and lookups see.
inline constexpr std::string_view kOverdueCards = "get_overdue_cards";
inline constexpr std::string_view kCardsByDue = "find_cards_by_due";
inline constexpr std::string_view kCreateCard = "create_card";
inline constexpr std::string_view kUpdateCard = "update_card";
inline constexpr std::string_view kDeleteCard = "delete_card";
inline constexpr std::string_view kFinalizeSprint = "finalize_sprint";
inline constexpr std::string_view kViewSprints = "view_sprints";
inline constexpr std::string_view kPlayerStatus = "get_player_status";
inline constexpr std::string_view kCheckStamina = "check_stamina";
inline constexpr std::string_view kQueryEvents = "query_events";
inline constexpr std::string_view kActiveQuests = "list_active_quests";
inline constexpr std::string_view kRecurringQuests = "list_recurring_quests";
inline constexpr std::string_view kExpLog = "get_exp_log";
inline constexpr std::string_view kDailySurvival = "check_daily_survival";
inline constexpr std::string_view kActivePenalties = "get_active_penalties";

}  // namespace tevra::architect::tools
