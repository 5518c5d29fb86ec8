#pragma once
// Value rules for what the app sends about cards, shared by the single-card
// routes and the bulk route. Each adds its problems to the list it is given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "http/api_error.hpp"

namespace tevra::board {

inline constexpr std::size_t kMaxTitleLength = 500;
inline constexpr std::size_t kMaxDescLength = 20000;
inline constexpr std::size_t kMaxLabelNameLength = 60;
inline constexpr std::size_t kMaxBulkCards = 200;

using Issues = std::vector<http::ValidationIssue>;

std::string read_title(const nlohmann::json& value, std::string_view member, Issues& issues);
int read_difficulty(const nlohmann::json& value, std::string_view member, Issues& issues);
std::string read_list(const nlohmann::json& value, std::string_view member, Issues& issues);
// A new card's list: "To Do" or "Doing".
std::string read_new_card_list(const nlohmann::json& value, std::string_view member,
                               Issues& issues);
std::string read_desc(const nlohmann::json& value, std::string_view member, Issues& issues);
std::string read_label_name(const nlohmann::json& value, std::string_view member, Issues& issues);
// The deadline as ISO 8601 UTC.
std::string read_due(const nlohmann::json& value, std::string_view member, Issues& issues);
void require_true(const nlohmann::json& value, std::string_view member, std::string_view message,
                  Issues& issues);

// Throws the 422 answer when there is any problem.
void raise_if_any(const Issues& issues);

}  // namespace tevra::board
