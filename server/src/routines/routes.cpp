/*
 * Registers the HTTP routes for routines, wishes and the account's time zone. Most routes that
 * change or list an account's quests go through settled_write. That helper opens one write, works
 * out the account's today from its stored time zone, settles the account's quests up to it, and
 * then runs the route's own change on the same connection and outbox. The quest and wish
 * deletions, the time-zone save and the wish list instead use a plain write or read without
 * settling first. The suggestion routes only call the generator and never touch the database.
 */
#include "routines/routes.hpp"

#include "events/event_log.hpp"
#include "game/quests.hpp"
#include "http/api_error.hpp"
#include "http/query.hpp"
#include "http/texts.hpp"
#include "routines/recurring.hpp"
#include "routines/routine_input.hpp"
#include "routines/texts.hpp"
#include "routines/time_zones.hpp"
#include "routines/wishes.hpp"

namespace tevra::routines {

namespace {

// The caller's own id; anything else is answered as not found.
const std::string& own_user(const http::RequestContext& context) {
  const std::string& user_id = context.session().user_id;
  if (context.path_param("user_id") != user_id) throw http::ApiError(404, http::texts::kNotFound);
  return user_id;
}

std::optional<std::string> status_query(const http::RequestContext& context,
                                        bool (*allowed)(std::string_view)) {
  // An absent status yields nullopt, which the list functions receive as "no filter". A present
  // status must pass the given predicate, or the request is answered as 422 located at
  // query.status.
  auto status = http::query_text(context.request(), "status");
  if (status && !allowed(*status)) {
    throw http::ApiError::invalid(
        {{{"query", "status"}, std::string(texts::kUnknownStatus), "value_error"}});
  }
  return status;
}

// Runs change after settling the account at its own today, in one write.
template <typename Change>
decltype(auto) settled_write(const RoutineServices& services, const std::string& user_id,
                             Change&& change) {
  // The time is read once, before the write begins. The same value fixes both the account's today
  // and the settlement.
  std::int64_t now = services.clock.now();
  return events::write_and_publish(
      services.database, services.bus, user_id,
      [&](storage::Connection& connection, events::Outbox& outbox) {
        // Today is computed inside the transaction, so it uses the time zone stored at that
        // moment. Settlement events go into the same outbox as the change's events.
        std::string today = account_today(connection, user_id, now);
        settle_account(connection, outbox, user_id, today, now);
        return change(connection, outbox, today);
      });
}

}  // namespace

void add_routine_routes(http::Router& router, const RoutineServices& services) {
  using http::Method;
  using http::RequestContext;
  const http::RouteOptions json_body{.body = http::Body::json};

  router.add(Method::put, "/game/time-zone/{user_id}", json_body,
             [services](RequestContext& context) {
               const std::string& user_id = own_user(context);
               TimeZoneInput input = read_time_zone(context.body());
               std::int64_t now = services.clock.now();
               auto today = services.database.write([&](storage::Connection& connection) {
                 save_time_zone(connection, user_id, input.time_zone, input.utc_offset_minutes, now);
                 return account_today(connection, user_id, now);
               });
               context.reply(200, {{"time_zone", input.time_zone},
                                   {"utc_offset_minutes", input.utc_offset_minutes},
                                   {"today", today}});
             });

  router.add(Method::post, "/recurring/suggest", json_body, [services](RequestContext& context) {
    GoalRequest request = read_goal_request(context.body());
    // Suggestion and refinement take no account id and make no database call. They pass only the
    // validated request to the generator.
    context.reply(200, {{"suggestions", suggestions_json(suggest(services.generator, request))}});
  });

  router.add(Method::post, "/recurring/refine", json_body, [services](RequestContext& context) {
    RefineRequest request = read_refine_request(context.body());
    context.reply(200, {{"suggestions", suggestions_json(refine(services.generator, request))}});
  });

  router.add(Method::get, "/game/recurring/{user_id}", {}, [services](RequestContext& context) {
    const std::string& user_id = own_user(context);
    auto status = status_query(context, is_recurring_status);
    // Listing goes through a write rather than a read, because the account is settled first. The
    // list therefore already shows today's cards and any kept or missed days.
    auto list = settled_write(services, user_id,
                              [&](storage::Connection& connection, events::Outbox&, const std::string&) {
                                return game::recurring_quests_json(connection, user_id, status);
                              });
    context.reply(200, list);
  });

  router.add(Method::post, "/recurring/{user_id}/create", json_body,
             [services](RequestContext& context) {
               const std::string& user_id = own_user(context);
               Approval approval = read_approval(context.body());
               // A user_id in the body is optional. When present, it must be the caller's own id,
               // or the request is refused with 403.
               if (approval.user_id && *approval.user_id != user_id) {
                 throw http::ApiError(403, texts::kOtherAccount);
               }
               auto quest = settled_write(
                   services, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox,
                       const std::string& today) {
                     // A linked wish must belong to this account. Otherwise the request is refused
                     // with 403, the same answer as an account mismatch.
                     if (approval.wish_id && !wish_exists(connection, user_id, *approval.wish_id)) {
                       throw http::ApiError(403, texts::kOtherAccount);
                     }
                     std::string id = create_recurring(connection, outbox, user_id,
                                                       approval.suggestion, today, approval.wish_id);
                     // The quest is created after the opening settlement has already run. A second
                     // settlement lets the new ACTIVE quest, starting today, get its due day
                     // placed before it is read back.
                     settle_account(connection, outbox, user_id, today, services.clock.now());
                     return recurring_json(connection, user_id, id);
                   });
               context.reply(201, quest);
             });

  router.add(Method::put, "/game/recurring/{user_id}/{quest_id}", json_body,
             [services](RequestContext& context) {
               const std::string& user_id = own_user(context);
               std::string status = read_status(context.body(), is_recurring_status);
               auto quest = settled_write(
                   services, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox,
                       const std::string& today) {
                     const std::string& id = context.path_param("quest_id");
                     // A false return means the account has no such quest, answered as 404. The
                     // status was already checked against the recurring statuses by read_status.
                     if (!set_recurring_status(connection, outbox, user_id, id, status)) {
                       throw http::ApiError(404, texts::kQuestNotFound);
                     }
                     // This settles again after the status change, so the quest is read back as
                     // the new status leaves it.
                     settle_account(connection, outbox, user_id, today, services.clock.now());
                     return recurring_json(connection, user_id, id);
                   });
               context.reply(200, quest);
             });

  router.add(Method::del, "/recurring/{user_id}/{quest_id}", {}, [services](RequestContext& context) {
    const std::string& user_id = own_user(context);
    // Deletion skips settlement: it is a plain write whose events are published with the change. A
    // quest the account does not own gives 404, and success answers 204 with no body.
    events::write_and_publish(
        services.database, services.bus, user_id,
        [&](storage::Connection& connection, events::Outbox& outbox) {
          if (!delete_recurring(connection, outbox, user_id, context.path_param("quest_id"))) {
            throw http::ApiError(404, texts::kQuestNotFound);
          }
        });
    context.reply_no_content();
  });

  router.add(Method::get, "/game/wishes/{user_id}", {}, [services](RequestContext& context) {
    const std::string& user_id = own_user(context);
    auto status = status_query(context, is_wish_status);
    // Unlike the quest list, the wish list is a plain read and does not settle the account.
    auto list = services.database.read(
        [&](storage::Connection& connection) { return wishes_json(connection, user_id, status); });
    context.reply(200, list);
  });

  router.add(Method::get, "/game/wishes/{user_id}/{wish_id}/quests", {},
             [services](RequestContext& context) {
               const std::string& user_id = own_user(context);
               auto list = settled_write(
                   services, user_id,
                   [&](storage::Connection& connection, events::Outbox&, const std::string&) {
                     const std::string& wish_id = context.path_param("wish_id");
                     // Ownership is checked here because wish_quests_json is given only the wish
                     // id.
                     if (!wish_exists(connection, user_id, wish_id)) {
                       throw http::ApiError(404, texts::kWishNotFound);
                     }
                     return wish_quests_json(connection, wish_id);
                   });
               context.reply(200, list);
             });

  router.add(Method::post, "/wishes/plan", json_body, [services](RequestContext& context) {
    // This route has no user_id in its path, so the account is the session's own.
    const std::string& user_id = context.session().user_id;
    WishInput input = read_wish(context.body());
    // The plan is generated before the write begins, so the transaction holds only the database
    // work.
    WishPlan plan = plan_wish(services.generator, input.title, input.description);
    auto wish = settled_write(services, user_id,
                              [&](storage::Connection& connection, events::Outbox& outbox,
                                  const std::string& today) {
                                // The wish is created at the account's today. The account is then
                                // settled again so that anything the creation added is brought up
                                // to today before the answer.
                                auto created = create_wish(connection, outbox, user_id, input.title,
                                                           input.description, plan, today);
                                settle_account(connection, outbox, user_id, today,
                                               services.clock.now());
                                return created;
                              });
    context.reply(201, wish);
  });

  router.add(Method::put, "/game/wishes/{user_id}/{wish_id}", json_body,
             [services](RequestContext& context) {
               const std::string& user_id = own_user(context);
               std::string status = read_status(context.body(), is_wish_status);
               auto list = settled_write(
                   services, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox,
                       const std::string& today) {
                     const std::string& wish_id = context.path_param("wish_id");
                     if (!set_wish_status(connection, outbox, user_id, wish_id, status)) {
                       throw http::ApiError(404, texts::kWishNotFound);
                     }
                     settle_account(connection, outbox, user_id, today, services.clock.now());
                     return wishes_json(connection, user_id, std::nullopt);
                   });
               // The write returns every wish of the account. The answer is the entry whose id
               // matches the path's wish_id.
               for (auto& wish : list) {
                 if (wish["id"] == context.path_param("wish_id")) context.reply(200, wish);
               }
             });

  router.add(Method::del, "/game/wishes/{user_id}/{wish_id}", {},
             [services](RequestContext& context) {
               const std::string& user_id = own_user(context);
               // As with quest deletion, there is no settlement. A missing or foreign wish gives
               // 404, and success answers 204.
               events::write_and_publish(
                   services.database, services.bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     if (!delete_wish(connection, outbox, user_id, context.path_param("wish_id"))) {
                       throw http::ApiError(404, texts::kWishNotFound);
                     }
                   });
               context.reply_no_content();
             });
}

void add_rollover_test_route(http::Router& router, Rollover& rollover) {
  // The pass runs synchronously on the request's thread, with the same paging and batching as the
  // background loop. The rollover is captured by reference, so it must outlive the router.
  router.add(http::Method::post, "/_test/rollover", {}, [&rollover](http::RequestContext& context) {
    RolloverRun run = rollover.run_once();
    context.reply(200, {{"accounts_settled", run.accounts_settled},
                        {"cards_placed", run.cards_placed},
                        {"days_kept", run.days_kept},
                        {"days_missed", run.days_missed},
                        {"milliseconds", run.milliseconds}});
  });
}

}  // namespace tevra::routines
