/*
 * Stores and reads projects, their card links, goals and minute entries in SQLite tables, and
 * renders them as JSON for the routes. Reads that take a user id check the owner, either directly
 * or through a join on projects. Reads by project id carry no owner check of their own, so the
 * routes resolve the project with require_project first. Writes stamp times from
 * common::iso_utc_now and return the value they built in memory, without reading it back. The JSON
 * builders map one struct to one object and never touch the connection.
 */
#include "projects/projects.hpp"

#include "common/ids.hpp"
#include "common/time.hpp"
#include "http/api_error.hpp"
#include "projects/levels.hpp"
#include "projects/texts.hpp"

namespace tevra::projects {

namespace {

// The column order must match the indexes read_project reads, 0 to 4; project_of_card writes the
// same order out with a table prefix.
constexpr const char* kProjectColumns = "id, name, description, status, total_minutes";

Project read_project(storage::Statement& query) {
  return {query.column_text(0), query.column_text(1), query.column_text(2), query.column_text(3),
          query.column_int(4)};
}

// Turns an absent value into JSON null rather than empty text, so a goal not yet achieved shows
// achieved_at as null.
nlohmann::json optional_json(const std::optional<std::string>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json();
}

}  // namespace

std::vector<Project> list_projects(storage::Connection& connection, std::string_view user_id) {
  auto query = connection.prepare(std::string("SELECT ") + kProjectColumns +
                                  " FROM projects WHERE user_id = ? ORDER BY created_at, rowid");
  query.bind_all(user_id);
  std::vector<Project> found;
  while (query.step()) found.push_back(read_project(query));
  return found;
}

Project require_project(storage::Connection& connection, std::string_view user_id,
                        std::string_view project_id) {
  auto query = connection.prepare(std::string("SELECT ") + kProjectColumns +
                                  " FROM projects WHERE id = ? AND user_id = ?");
  query.bind_all(project_id, user_id);
  // Filtering by both id and owner makes another account's project look absent, and it gets the
  // same 404 as a missing one.
  if (!query.step()) throw http::ApiError(404, texts::kProjectNotFound);
  return read_project(query);
}

Project insert_project(storage::Connection& connection, std::string_view user_id,
                       std::string_view name, std::string_view description) {
  // A new project starts ACTIVE with 0 minutes. total_minutes is left out of the INSERT, so the
  // stored value comes from the table, while the returned struct says 0.
  Project project{common::random_uuid(), std::string(name), std::string(description),
                  std::string(kStatusActive), 0};
  // One timestamp is used for both columns, so created_at equals updated_at on insert.
  std::string now = common::iso_utc_now();
  connection
      .prepare(
          "INSERT INTO projects (id, user_id, name, description, status, created_at, updated_at)"
          " VALUES (?, ?, ?, ?, ?, ?, ?)")
      .bind_all(project.id, user_id, project.name, project.description, project.status, now, now)
      .run();
  return project;
}

// Writes every field, total_minutes included, and refreshes updated_at. Callers should therefore
// pass a Project freshly read in the same write, since a stale copy would overwrite newer values.
void save_project(storage::Connection& connection, const Project& project) {
  connection
      .prepare(
          "UPDATE projects SET name = ?, description = ?, status = ?, total_minutes = ?,"
          " updated_at = ? WHERE id = ?")
      .bind_all(project.name, project.description, project.status, project.total_minutes,
                common::iso_utc_now(), project.id)
      .run();
}

// The owner check comes through the join to projects. Only the first matching row is read, and a
// card that has no link under this account yields nullopt.
std::optional<Project> project_of_card(storage::Connection& connection, std::string_view user_id,
                                       std::string_view card_id) {
  auto query = connection.prepare(
      "SELECT p.id, p.name, p.description, p.status, p.total_minutes FROM project_tasks t"
      " JOIN projects p ON p.id = t.project_id WHERE t.card_id = ? AND p.user_id = ?");
  query.bind_all(card_id, user_id);
  if (!query.step()) return std::nullopt;
  return read_project(query);
}

std::vector<TaskLink> task_links(storage::Connection& connection, std::string_view project_id) {
  auto query = connection.prepare(
      "SELECT card_id, title, provider FROM project_tasks WHERE project_id = ?"
      " ORDER BY linked_at, rowid");
  query.bind_all(project_id);
  std::vector<TaskLink> links;
  while (query.step()) {
    links.push_back({query.column_text(0), query.column_text(1), query.column_text(2)});
  }
  return links;
}

void insert_task_link(storage::Connection& connection, std::string_view project_id,
                      const TaskLink& link) {
  // Stores the card's title as it is now; later board edits to the title are not copied here.
  connection
      .prepare(
          "INSERT INTO project_tasks (card_id, project_id, title, provider, linked_at)"
          " VALUES (?, ?, ?, ?, ?)")
      .bind_all(link.card_id, project_id, link.title, link.provider, common::iso_utc_now())
      .run();
}

std::vector<std::pair<std::string, std::int64_t>> minutes_by_card(
    storage::Connection& connection, std::string_view project_id) {
  // Entries are summed per card in SQL, one pair for each card that has entries. No ORDER BY is
  // given, so the pairs come in no stated order.
  auto query = connection.prepare(
      "SELECT card_id, SUM(minutes) FROM project_entries WHERE project_id = ? GROUP BY card_id");
  query.bind_all(project_id);
  std::vector<std::pair<std::string, std::int64_t>> minutes;
  while (query.step()) minutes.emplace_back(query.column_text(0), query.column_int(1));
  return minutes;
}

std::vector<Goal> project_goals(storage::Connection& connection, std::string_view project_id) {
  auto query = connection.prepare(
      "SELECT id, title, target_minutes, reward_exp, status, achieved_at FROM project_goals"
      " WHERE project_id = ? ORDER BY target_minutes, created_at");
  query.bind_all(project_id);
  std::vector<Goal> goals;
  while (query.step()) {
    Goal goal{query.column_text(0), query.column_text(1), query.column_int(2),
              static_cast<int>(query.column_int(3)), query.column_text(4), std::nullopt};
    // A NULL column leaves achieved_at as nullopt, which goal_json renders as JSON null.
    if (!query.column_is_null(5)) goal.achieved_at = query.column_text(5);
    goals.push_back(std::move(goal));
  }
  return goals;
}

Goal insert_goal(storage::Connection& connection, std::string_view project_id,
                 std::string_view title, std::int64_t target_minutes, int reward_exp) {
  // A new goal starts ACTIVE and unachieved. Its reward is fixed here from the caller's value and
  // is stored, not recomputed later.
  Goal goal{common::random_uuid(), std::string(title), target_minutes, reward_exp,
            std::string(kGoalActive), std::nullopt};
  connection
      .prepare(
          "INSERT INTO project_goals (id, project_id, title, target_minutes, reward_exp, status,"
          " created_at) VALUES (?, ?, ?, ?, ?, ?, ?)")
      .bind_all(goal.id, project_id, goal.title, goal.target_minutes, goal.reward_exp,
                goal.status, common::iso_utc_now())
      .run();
  return goal;
}

std::vector<Entry> recent_entries(storage::Connection& connection, std::string_view project_id,
                                  int limit) {
  auto query = connection.prepare(
      "SELECT id, card_id, minutes, source, session_id, created_at FROM project_entries"
      " WHERE project_id = ? ORDER BY id DESC LIMIT ?");
  query.bind_all(project_id, limit);
  std::vector<Entry> entries;
  while (query.step()) {
    entries.push_back({query.column_int(0), query.column_text(1), query.column_int(2),
                       query.column_text(3), query.column_text(4), query.column_text(5)});
  }
  return entries;
}

nlohmann::json project_summary_json(const Project& project) {
  // The level and its label are derived from total_minutes on each render and are not stored; the
  // description is left out of the summary.
  ProjectLevel level = level_for(project.total_minutes);
  return {{"id", project.id},
          {"name", project.name},
          {"status", project.status},
          {"level", level.level},
          {"level_label", level.label},
          {"total_minutes", project.total_minutes}};
}

nlohmann::json goal_json(const Goal& goal) {
  return {{"id", goal.id},
          {"title", goal.title},
          {"target_minutes", goal.target_minutes},
          {"status", goal.status},
          {"achieved_at", optional_json(goal.achieved_at)},
          {"reward_exp", goal.reward_exp}};
}

nlohmann::json entry_json(const Entry& entry) {
  return {{"id", entry.id},
          {"card_id", entry.card_id},
          {"minutes", entry.minutes},
          {"source", entry.source},
          {"session_id", entry.session_id},
          {"created_at", entry.created_at}};
}

}  // namespace tevra::projects
