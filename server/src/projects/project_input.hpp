#pragma once
// What the app sends about projects, read and checked: each reader throws
// the 422 answer listing every problem.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/changes.hpp"

namespace tevra::projects {

struct ProjectFields {
  std::optional<std::string> name;
  std::optional<std::string> description;
};

// A new project: a name that is not blank, and an optional description.
ProjectFields read_new_project(const nlohmann::json& body);
// A change: at least one of the two.
ProjectFields read_project_change(const nlohmann::json& body);

struct NewTask {
  board::NewCard card;
  std::string desc;
  std::vector<std::string> labels;  // trimmed, without repeats
};

NewTask read_new_task(const nlohmann::json& body);

std::string read_card_link(const nlohmann::json& body);

struct NewGoal {
  std::string title;
  std::int64_t target_minutes;
};

// The target's own range; its rule against the project's total is checked
// where the total is known.
NewGoal read_new_goal(const nlohmann::json& body);

}  // namespace tevra::projects
