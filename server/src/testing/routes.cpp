#include "testing/routes.hpp"

#include <array>

#include "http/json_fields.hpp"

namespace tevra::testing {

namespace {

constexpr std::array kPublishFields{
    http::Field{"event_type", http::JsonKind::text},
    http::Field{"event", http::JsonKind::text},
    http::Field{"metadata", http::JsonKind::object, false},
};

}  // namespace

void add_test_routes(http::Router& router, events::EventBus& bus) {
  router.add(http::Method::post, "/_test/publish", {.body = http::Body::json},
             [&bus](http::RequestContext& context) {
               const auto& body = context.body();
               http::require_shape(body, kPublishFields);
               bus.publish(
                   context.session().user_id,
                   events::StreamEvent::now(body["event_type"], body["event"],
                                            body.value("metadata", nlohmann::json::object())));
               context.reply_no_content();
             });
}

}  // namespace tevra::testing
