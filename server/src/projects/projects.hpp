#pragma once
// The projects' storage: projects, the board cards tied to them, their goals
// and the focus minutes credited to them. Every query is scoped to one
// account; writes run inside the caller's write transaction.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/sqlite.hpp"

namespace tevra::projects {

inline constexpr std::string_view kStatusActive = "ACTIVE";
inline constexpr std::string_view kGoalActive = "ACTIVE";
inline constexpr std::string_view kGoalAchieved = "ACHIEVED";
// How a card came into a project.
inline constexpr std::string_view kProviderCreated = "created";
inline constexpr std::string_view kProviderLinked = "linked";

struct Project {
  std::string id;
  std::string name;
  std::string description;
  std::string status;
  std::int64_t total_minutes = 0;
};

struct Goal {
  std::string id;
  std::string title;
  std::int64_t target_minutes = 0;
  int reward_exp = 0;
  std::string status;
  std::optional<std::string> achieved_at;
};

// A project's card as the project remembers it; the board's own record is
// joined in when the detail is read.
struct TaskLink {
  std::string card_id;
  std::string title;  // the card's title when it was linked
  std::string provider;
};

struct Entry {
  std::int64_t id = 0;
  std::string card_id;
  std::int64_t minutes = 0;
  std::string source;      // "focus" or "adoption"
  std::string session_id;  // "adoption:" and the card for an adoption
  std::string created_at;
};

// The account's projects, oldest first.
std::vector<Project> list_projects(storage::Connection& connection, std::string_view user_id);

// The project, or the 404 answer a route gives for a project that is not there.
Project require_project(storage::Connection& connection, std::string_view user_id,
                        std::string_view project_id);

Project insert_project(storage::Connection& connection, std::string_view user_id,
                       std::string_view name, std::string_view description);

void save_project(storage::Connection& connection, const Project& project);

// The project the card belongs to, if any.
std::optional<Project> project_of_card(storage::Connection& connection, std::string_view user_id,
                                       std::string_view card_id);

std::vector<TaskLink> task_links(storage::Connection& connection, std::string_view project_id);

void insert_task_link(storage::Connection& connection, std::string_view project_id,
                      const TaskLink& link);

// The minutes credited to the project, card by card.
std::vector<std::pair<std::string, std::int64_t>> minutes_by_card(
    storage::Connection& connection, std::string_view project_id);

// Goals by target, smallest first.
std::vector<Goal> project_goals(storage::Connection& connection, std::string_view project_id);

Goal insert_goal(storage::Connection& connection, std::string_view project_id,
                 std::string_view title, std::int64_t target_minutes, int reward_exp);

// The latest entries, newest first.
std::vector<Entry> recent_entries(storage::Connection& connection, std::string_view project_id,
                                  int limit);

nlohmann::json project_summary_json(const Project& project);
nlohmann::json goal_json(const Goal& goal);
nlohmann::json entry_json(const Entry& entry);

}  // namespace tevra::projects
