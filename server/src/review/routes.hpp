#pragma once

#include "common/clock.hpp"
#include "events/event_bus.hpp"
#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::review {

// The review session: the due list, grading one item, and the day's figures.
void add_review_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                       const common::Clock& clock);

}  // namespace tevra::review
