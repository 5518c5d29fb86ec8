#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/clock.hpp"
#include "events/event_bus.hpp"
#include "focus/sessions.hpp"
#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::focus {

// What a logged session did to the project of its card, as the completion
// answers it: `project`, `project_progress` and `goals_achieved`.
struct ProjectCredit {
  nlohmann::json project = nullptr;
  nlohmann::json progress = nlohmann::json::array();
  nlohmann::json goals_achieved = nlohmann::json::array();
};

// Credits a logged session to the project of its card, inside the
// completion's transaction. Projects sit above focus, so the app hands their
// crediting to the completion route; a retried session credits nothing new.
using CreditProject = std::function<ProjectCredit(storage::Connection&, events::Outbox&,
                                                  std::string_view user_id,
                                                  const Completion& completion, std::int64_t now)>;

// Focus sessions on board cards: start, complete (logging the minutes on the
// card, once per session id, and on its project), abort, and the cards open
// for a session. Sessions are timed on the server's clock.
void add_focus_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                      const common::Clock& clock, CreditProject credit_project);

}  // namespace tevra::focus
