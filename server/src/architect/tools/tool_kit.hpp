#pragma once
// What the tool implementations share: their environment, their error and
// readers for their arguments.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "architect/tools/toolbox.hpp"
#include "board/cards.hpp"
#include "events/event_bus.hpp"
#include "storage/database.hpp"

namespace tevra::architect {

struct ToolEnv {
  storage::Database& database;
  events::EventBus& bus;
  const std::string& user_id;
  std::int64_t now;
};

// A call that cannot be carried out; its message is for the user. cards:
// the cards it names, such as the candidates of an ambiguous title, so a
// follow-up can pick one ("a segunda").
class ToolError : public std::runtime_error {
public:
  explicit ToolError(const std::string& message, std::vector<CardMention> cards = {})
      : std::runtime_error(message), cards_(std::move(cards)) {}
  const std::vector<CardMention>& cards() const { return cards_; }

private:
  std::vector<CardMention> cards_;
};

// The mention of a card, for a result's cards.
CardMention mention(const board::Card& card);
std::vector<CardMention> mentions(const std::vector<board::Card>& cards);

std::optional<std::string> text_arg(const nlohmann::json& args, std::string_view name);
std::optional<int> int_arg(const nlohmann::json& args, std::string_view name);
bool flag_arg(const nlohmann::json& args, std::string_view name);

// The card a reference names: its id (with or without dashes) or its title,
// whole or in part, accents and case aside. Throws ToolError when none or
// more than one card matches.
board::Card resolve_card(storage::Connection& connection, std::string_view user_id,
                         std::string_view reference, std::int64_t now);

ToolResult view_board(const ToolEnv& env, const nlohmann::json& args);
ToolResult overdue_cards(const ToolEnv& env, const nlohmann::json& args);
ToolResult cards_by_due(const ToolEnv& env, const nlohmann::json& args);
ToolResult create_card(const ToolEnv& env, const nlohmann::json& args);
ToolResult update_card(const ToolEnv& env, const nlohmann::json& args);
ToolResult delete_card(const ToolEnv& env, const nlohmann::json& args);
ToolResult finalize_sprint(const ToolEnv& env, const nlohmann::json& args);
ToolResult view_sprints(const ToolEnv& env, const nlohmann::json& args);
ToolResult player_status(const ToolEnv& env, const nlohmann::json& args);
ToolResult check_stamina(const ToolEnv& env, const nlohmann::json& args);
ToolResult query_events(const ToolEnv& env, const nlohmann::json& args);
ToolResult active_quests(const ToolEnv& env, const nlohmann::json& args);
ToolResult recurring_quests(const ToolEnv& env, const nlohmann::json& args);
ToolResult exp_log(const ToolEnv& env, const nlohmann::json& args);
ToolResult daily_survival(const ToolEnv& env, const nlohmann::json& args);
ToolResult active_penalties(const ToolEnv& env, const nlohmann::json& args);

}  // namespace tevra::architect
