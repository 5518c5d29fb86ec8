#pragma once
// Focus minutes credited to projects: each logged session or adopted card
// once, the project's level moving with its total, and each goal's reward
// paid once when the total crosses its target. Runs inside the caller's
// write transaction.

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "events/event_log.hpp"
#include "focus/routes.hpp"
#include "projects/projects.hpp"
#include "storage/sqlite.hpp"

namespace tevra::projects {

struct Credit {
  std::string_view card_id;
  std::int64_t minutes;
  std::string_view source;      // "focus" or "adoption"
  std::string session_id;       // the focus session, or the adoption's own key
};

struct Progress {
  bool credited = false;  // false when this session was credited before
  bool leveled_up = false;
  std::vector<Goal> goals_achieved;
};

// Credits the minutes to the project once per session id and pays the
// goals the new total reaches.
Progress credit_project(storage::Connection& connection, events::Outbox& outbox,
                        std::string_view user_id, Project& project, const Credit& credit,
                        std::int64_t now);

// The minutes a card had before it joined the project, credited once.
Progress adopt_card_minutes(storage::Connection& connection, events::Outbox& outbox,
                            std::string_view user_id, Project& project, std::string_view card_id,
                            std::int64_t minutes, std::int64_t now);

// The focus area's completion, credited to the card's project if it has one.
focus::ProjectCredit credit_focus_session(storage::Connection& connection, events::Outbox& outbox,
                                          std::string_view user_id,
                                          const focus::Completion& completion, std::int64_t now);

nlohmann::json progress_json(const Project& project, const Progress& progress);

}  // namespace tevra::projects
