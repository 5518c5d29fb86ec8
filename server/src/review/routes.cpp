/*
 * Registers the three review endpoints, each acting on the session's own account and the clock's
 * current day. The due list and the stats return the same day figures: total items, items due and
 * points left. The due list also adds up to limit items, read in the same database.read call.
 * Grading parses the answer before opening the write. It then looks up and grades the item inside
 * events::write_and_publish, so the item update, the point award and the grade log share one
 * connection and the outbox that call supplies.
 */
#include "review/routes.hpp"

#include "events/event_log.hpp"
#include "http/api_error.hpp"
#include "http/query.hpp"
#include "review/grading.hpp"
#include "review/items.hpp"
#include "review/texts.hpp"

namespace tevra::review {

namespace {

using http::Method;
using http::RequestContext;

// Passed to query_int as the default and upper bound, with 1 as the lower bound.
constexpr int kDefaultDueLimit = 20;
constexpr int kMaxDueLimit = 100;

nlohmann::json day_figures(storage::Connection& connection, std::string_view user_id,
                           std::string_view today) {
  return {{"total", review_item_count(connection, user_id)},
          {"due_today", due_review_item_count(connection, user_id, today)},
          {"exp_remaining", review_points_left(connection, user_id, today)}};
}

}  // namespace

void add_review_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                       const common::Clock& clock) {
  router.add(Method::get, "/study/review/due", {}, [&database, &clock](RequestContext& context) {
    int limit = http::query_int(context.request(), "limit", kDefaultDueLimit, 1, kMaxDueLimit);
    const std::string& user_id = context.session().user_id;
    // today is read once, so the figures and the list use the same day.
    std::string today = clock.today();
    nlohmann::json answer = database.read([&](storage::Connection& connection) {
      nlohmann::json figures = day_figures(connection, user_id, today);
      nlohmann::json items = nlohmann::json::array();
      for (const ReviewItem& item : due_review_items(connection, user_id, today, limit)) {
        items.push_back(review_item_json(item));
      }
      figures["items"] = std::move(items);
      return figures;
    });
    context.reply(200, answer);
  });

  router.add(Method::get, "/study/review/stats", {}, [&database, &clock](RequestContext& context) {
    const std::string& user_id = context.session().user_id;
    std::string today = clock.today();
    context.reply(200, database.read([&](storage::Connection& connection) {
      return day_figures(connection, user_id, today);
    }));
  });

  router.add(Method::post, "/study/review/items/{item_id}", {.body = http::Body::json},
             [&database, &bus, &clock](RequestContext& context) {
               const std::string& user_id = context.session().user_id;
               // A malformed body is refused before any database work.
               ReviewAnswer answer = read_review_answer(context.body());
               std::string today = clock.today();
               // Both clock readings are taken before the write and passed into grading, which
               // uses them for the grade's day and timestamp.
               std::int64_t now = clock.now();
               GradeOutcome outcome = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     auto item = find_review_item(connection, user_id, context.path_param("item_id"));
                     // An item that belongs to another account also ends here, since the lookup is
                     // scoped by user.
                     if (!item) throw http::ApiError(404, texts::kItemNotFound);
                     return grade_review_item(connection, outbox, user_id, *item, answer, today, now);
                   });
               context.reply(200, grade_outcome_json(outcome));
             });
}

}  // namespace tevra::review
