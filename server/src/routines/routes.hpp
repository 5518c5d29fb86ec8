#pragma once
// Routes of routines and wishes: suggestions and their refinement, approval
// into recurring quests, their statuses and deletion, the account's time
// zone, and wishes with their plans and linked quests.

#include "common/clock.hpp"
#include "events/event_bus.hpp"
#include "generation/generator.hpp"
#include "http/router.hpp"
#include "routines/rollover.hpp"
#include "storage/database.hpp"

namespace tevra::routines {

struct RoutineServices {
  storage::Database& database;
  events::EventBus& bus;
  const common::Clock& clock;
  const generation::Generator& generator;
};

void add_routine_routes(http::Router& router, const RoutineServices& services);

// POST /_test/rollover: one roll-over pass now, answering its counts and time.
void add_rollover_test_route(http::Router& router, Rollover& rollover);

}  // namespace tevra::routines
