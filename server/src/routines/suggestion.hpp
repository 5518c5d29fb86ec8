#pragma once
// A proposed recurring quest: what the planner (local or model) answers,
// what the app sends back to refine or approve, and what a wish's plan is
// made of. One reader checks every copy the same way.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "http/api_error.hpp"

namespace tevra::routines {

inline constexpr int kMaxDurationDays = 365;
inline constexpr std::size_t kMaxSuggestions = 10;

struct Suggestion {
  std::string title;
  std::string description;
  std::string recurrence;
  std::vector<int> custom_days;  // 0 Sunday ... 6 Saturday, CUSTOM only
  std::string objective_per_day;
  int card_difficulty = 2;
  std::string card_name_template;
  std::vector<std::string> card_labels;
  int duration_days = 1;
  int reward_exp_per_day = 0;
};

nlohmann::json suggestion_json(const Suggestion& suggestion);
nlohmann::json suggestions_json(const std::vector<Suggestion>& suggestions);

// Reads one suggestion, adding its problems (located under where) to
// issues; nothing when it has any. Members the record does not have (an id,
// an account's id) are left to the caller.
std::optional<Suggestion> read_suggestion(const nlohmann::json& value,
                                          std::vector<nlohmann::json> where,
                                          std::vector<http::ValidationIssue>& issues);

// Reads a list of at most kMaxSuggestions suggestions.
std::vector<Suggestion> read_suggestions(const nlohmann::json& value,
                                         std::vector<nlohmann::json> where,
                                         std::vector<http::ValidationIssue>& issues);

}  // namespace tevra::routines
