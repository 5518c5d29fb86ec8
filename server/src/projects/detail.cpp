/*
 * Builds the JSON of one project's detail view: its summary, level progress, tasks, goals and
 * recent entries. Each task link is joined by card id to the user's current board cards and to the
 * minutes logged per card. A link whose card is not on the board keeps its stored title and
 * minutes and is marked unavailable.
 */
#include "projects/detail.hpp"

#include <unordered_map>

#include "board/cards.hpp"
#include "projects/levels.hpp"

namespace tevra::projects {

namespace {

// The id and card_id fields both carry the card id; title comes from the live card when there is
// one, else from the link.
nlohmann::json task_json(const TaskLink& link, const board::Card* card, std::int64_t minutes) {
  nlohmann::json labels = nlohmann::json::array();
  nlohmann::json task = {{"id", link.card_id},
                         {"card_id", link.card_id},
                         {"provider", link.provider},
                         {"title", card ? card->title : link.title},
                         {"minutes", minutes},
                         {"available", card != nullptr}};
  // This branch sets no due field, while available cards always get one, null when the card has no
  // due date.
  if (!card) {
    // The card was archived: the project keeps its name and its minutes.
    task["list"] = "";
    task["labels"] = std::move(labels);
    task["difficulty"] = nullptr;
    return task;
  }
  for (const board::Label& label : card->labels) labels.push_back(label.name);
  task["list"] = card->list;
  task["labels"] = std::move(labels);
  task["difficulty"] = card->difficulty ? nlohmann::json(*card->difficulty) : nlohmann::json();
  task["due"] = card->due ? nlohmann::json(*card->due) : nlohmann::json();
  return task;
}

}  // namespace

nlohmann::json project_detail_json(storage::Connection& connection, std::string_view user_id,
                                   const Project& project) {
  std::vector<board::Card> cards = board::board_cards(connection, user_id);
  // Keys and pointers point into cards, so cards must not change or be destroyed while this map is
  // used.
  std::unordered_map<std::string_view, const board::Card*> card_by_id;
  for (const board::Card& card : cards) card_by_id.emplace(card.id, &card);
  std::unordered_map<std::string, std::int64_t> minutes;
  for (auto& [card_id, sum] : minutes_by_card(connection, project.id)) minutes[card_id] = sum;

  nlohmann::json tasks = nlohmann::json::array();
  for (const TaskLink& link : task_links(connection, project.id)) {
    auto card = card_by_id.find(link.card_id);
    auto logged = minutes.find(link.card_id);
    // A card with no logged entries gets 0 minutes.
    tasks.push_back(task_json(link, card == card_by_id.end() ? nullptr : card->second,
                              logged == minutes.end() ? 0 : logged->second));
  }
  nlohmann::json goals = nlohmann::json::array();
  for (const Goal& goal : project_goals(connection, project.id)) goals.push_back(goal_json(goal));
  nlohmann::json entries = nlohmann::json::array();
  for (const Entry& entry : recent_entries(connection, project.id, kRecentEntryCount)) {
    entries.push_back(entry_json(entry));
  }

  ProjectLevel level = level_for(project.total_minutes);
  nlohmann::json detail = project_summary_json(project);
  detail["description"] = project.description;
  detail["progress_percent"] = level.progress_percent;
  detail["minutes_to_next"] = level.minutes_to_next;
  detail["tasks"] = std::move(tasks);
  detail["goals"] = std::move(goals);
  detail["recent_entries"] = std::move(entries);
  return detail;
}

}  // namespace tevra::projects
