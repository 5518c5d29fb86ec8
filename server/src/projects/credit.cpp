/*
 * Credits focus minutes to a project at most once per session id and moves its level and goals
 * with the new total. credit_project inserts an entry first and only on a fresh insert raises the
 * total, saves the project, queues PROGRESS and LEVEL_UP events, then marks reached goals and pays
 * their experience. adopt_card_minutes and credit_focus_session both feed credit_project,
 * differing only in source and session id. The caller's connection and outbox carry every write,
 * so all of it lands or fails together.
 */
#include "projects/credit.hpp"

#include "common/time.hpp"
#include "game/progress.hpp"
#include "projects/levels.hpp"
#include "projects/texts.hpp"

namespace tevra::projects {

namespace {

constexpr std::string_view kSourceFocus = "focus";
constexpr std::string_view kSourceAdoption = "adoption";
// Joined with the card id to form the session id of an adoption, so each card's earlier minutes
// can be adopted only once per project.
constexpr std::string_view kAdoptionPrefix = "adoption:";
// The points log's source for a goal's reward.
constexpr std::string_view kExpSourceGoal = "project_goal";

// Inserts the entry; false when the session was credited to the project before.
bool insert_entry(storage::Connection& connection, std::string_view project_id,
                  const Credit& credit) {
  // With OR IGNORE, an insert that hits a uniqueness conflict writes nothing and RETURNING yields
  // no row, so step() is false.
  auto insert = connection.prepare(
      "INSERT OR IGNORE INTO project_entries (project_id, card_id, minutes, source,"
      " session_id, created_at) VALUES (?, ?, ?, ?, ?, ?) RETURNING id");
  insert.bind_all(project_id, credit.card_id, credit.minutes, credit.source, credit.session_id,
                  common::iso_utc_now());
  return insert.step();
}

// Marks the goals the total has reached; only a goal this call moved from
// active to achieved is returned, so its reward is paid exactly once.
std::vector<Goal> reach_goals(storage::Connection& connection, const Project& project) {
  std::vector<Goal> reached;
  for (Goal& goal : project_goals(connection, project.id)) {
    // A goal is reached when its target is at or below the total: total 120 reaches a 120-minute
    // target, total 119 does not.
    if (goal.status != kGoalActive || goal.target_minutes > project.total_minutes) continue;
    std::string achieved_at = common::iso_utc_now();
    // The status check in the WHERE clause makes the move from active to achieved happen once; a
    // goal already moved by an earlier call returns no row and is skipped.
    auto update = connection.prepare(
        "UPDATE project_goals SET status = ?, achieved_at = ? WHERE id = ? AND status = ?"
        " RETURNING id");
    update.bind_all(kGoalAchieved, achieved_at, goal.id, kGoalActive);
    if (!update.step()) continue;
    goal.status = std::string(kGoalAchieved);
    goal.achieved_at = std::move(achieved_at);
    reached.push_back(std::move(goal));
  }
  return reached;
}

}  // namespace

Progress credit_project(storage::Connection& connection, events::Outbox& outbox,
                        std::string_view user_id, Project& project, const Credit& credit,
                        std::int64_t now) {
  Progress progress;
  // Zero or negative minutes return an empty Progress (credited false) without writing. A repeated
  // session does the same, so no event or reward is sent twice.
  if (credit.minutes <= 0 || !insert_entry(connection, project.id, credit)) return progress;
  progress.credited = true;
  // The level is read before the total grows so it can be compared afterwards: from 90 to 130
  // minutes is a level-up only if level_for places 130 in a higher level than 90.
  int level_before = level_for(project.total_minutes).level;
  project.total_minutes += credit.minutes;
  save_project(connection, project);
  ProjectLevel level = level_for(project.total_minutes);
  outbox.add("PROJECT", "PROGRESS",
             {{"project_id", project.id},
              {"card_id", credit.card_id},
              {"minutes", credit.minutes},
              {"total_minutes", project.total_minutes}});
  if (level.level > level_before) {
    progress.leveled_up = true;
    outbox.add("PROJECT", "LEVEL_UP",
               {{"project_id", project.id},
                {"project_name", project.name},
                {"level", level.level},
                {"level_label", level.label}});
  }
  // Goals are checked after the project is saved and the total updated, so they see the new total.
  progress.goals_achieved = reach_goals(connection, project);
  for (const Goal& goal : progress.goals_achieved) {
    game::award_exp(connection, outbox, user_id,
                    {kExpSourceGoal, std::string(texts::kGoalRewardDetail) + goal.title,
                     goal.reward_exp},
                    now);
    outbox.add("PROJECT", "GOAL_ACHIEVED",
               {{"project_id", project.id},
                {"goal_id", goal.id},
                {"title", goal.title},
                {"reward_exp", goal.reward_exp}});
  }
  return progress;
}

Progress adopt_card_minutes(storage::Connection& connection, events::Outbox& outbox,
                            std::string_view user_id, Project& project, std::string_view card_id,
                            std::int64_t minutes, std::int64_t now) {
  return credit_project(
      connection, outbox, user_id, project,
      {card_id, minutes, kSourceAdoption, std::string(kAdoptionPrefix) + std::string(card_id)},
      now);
}

focus::ProjectCredit credit_focus_session(storage::Connection& connection, events::Outbox& outbox,
                                          std::string_view user_id,
                                          const focus::Completion& completion, std::int64_t now) {
  auto project = project_of_card(connection, user_id, completion.card_id);
  // A card with no project yields an empty ProjectCredit and credits nothing.
  if (!project) return {};
  Progress progress = credit_project(
      connection, outbox, user_id, *project,
      {completion.card_id, completion.logged_minutes, kSourceFocus, completion.session_id}, now);
  nlohmann::json goals = nlohmann::json::array();
  for (const Goal& goal : progress.goals_achieved) goals.push_back(goal_json(goal));
  return {project_summary_json(*project), nlohmann::json::array({progress_json(*project, progress)}),
          std::move(goals)};
}

nlohmann::json progress_json(const Project& project, const Progress& progress) {
  ProjectLevel level = level_for(project.total_minutes);
  nlohmann::json goals = nlohmann::json::array();
  for (const Goal& goal : progress.goals_achieved) goals.push_back(goal_json(goal));
  return {{"project", project_summary_json(project)},
          {"project_name", project.name},
          {"credited", progress.credited},
          {"leveled_up", progress.leveled_up},
          {"level", level.level},
          {"level_label", level.label},
          {"total_minutes", project.total_minutes},
          {"goals_achieved", std::move(goals)}};
}

}  // namespace tevra::projects
