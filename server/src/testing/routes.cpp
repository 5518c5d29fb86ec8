/*
 * Registers the test-only routes. One publishes any event through the EventBus under the caller's
 * session user id, and two read or move the shared common::Clock. The handlers capture the bus and
 * clock by reference, so both must outlive the router. Both clock routes answer with clock_json,
 * so a test sees the clock's state after any change it made.
 */
#include "testing/routes.hpp"

#include <array>

#include "common/dates.hpp"
#include "http/api_error.hpp"
#include "http/json_fields.hpp"

namespace tevra::testing {

namespace {

constexpr std::array kPublishFields{
    http::Field{"event_type", http::JsonKind::text},
    http::Field{"event", http::JsonKind::text},
    http::Field{"metadata", http::JsonKind::object, false},
};

constexpr std::array kClockFields{
    http::Field{"advance_seconds", http::JsonKind::integer, false},
    http::Field{"day", http::JsonKind::text, false},
    http::Field{"reset", http::JsonKind::boolean, false},
};

constexpr std::string_view kBadDay = "Use um dia no formato AAAA-MM-DD.";

nlohmann::json clock_json(const common::Clock& clock) {
  return {{"now", clock.iso_now()},
          {"today", clock.today()},
          {"offset_seconds", clock.offset_seconds()}};
}

}  // namespace

void add_test_routes(http::Router& router, events::EventBus& bus, common::Clock& clock) {
  router.add(http::Method::post, "/_test/publish", {.body = http::Body::json},
             [&bus](http::RequestContext& context) {
               const auto& body = context.body();
               http::require_shape(body, kPublishFields);
               // The event goes only to the session's own user id; metadata defaults to an empty
               // object when absent.
               bus.publish(
                   context.session().user_id,
                   events::StreamEvent::now(body["event_type"], body["event"],
                                            body.value("metadata", nlohmann::json::object())));
               context.reply_no_content();
             });

  router.add(http::Method::get, "/_test/clock", {}, [&clock](http::RequestContext& context) {
    context.reply(200, clock_json(clock));
  });
  router.add(http::Method::post, "/_test/clock", {.body = http::Body::json},
             [&clock](http::RequestContext& context) {
               const auto& body = context.body();
               http::require_shape(body, kClockFields);
               // The steps run in a fixed order: reset, then day, then advance_seconds. One body
               // can therefore reset the clock, jump to a day and then shift within it.
               if (body.value("reset", false)) clock.reset();
               if (body.contains("day")) {
                 auto day = common::parse_day(body["day"].get<std::string>());
                 // A day that common::parse_day rejects answers with a validation issue on day.
                 if (!day) {
                   throw http::ApiError::invalid({http::value_issue("day", kBadDay)});
                 }
                 clock.move_to_day(*day);
               }
               if (body.contains("advance_seconds")) {
                 clock.move_by(body["advance_seconds"].get<std::int64_t>());
               }
               context.reply(200, clock_json(clock));
             });
}

}  // namespace tevra::testing
