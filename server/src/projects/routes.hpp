#pragma once

#include "events/event_bus.hpp"
#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::projects {

// Projects: list, detail, create and edit, tasks created on the board or
// adopted from it, and goals; each change published to the account's streams.
void add_project_routes(http::Router& router, storage::Database& database, events::EventBus& bus);

}  // namespace tevra::projects
