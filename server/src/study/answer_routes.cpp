/*
 * Registers the two POST routes that answer a lesson and dispute one of its questions. Each
 * handler parses and validates the body first, then passes the study change to
 * events::write_and_publish under the session's user, and replies 200 with the JSON the change
 * returns.
 */
#include "study/answer_routes.hpp"

#include "events/event_log.hpp"
#include "study/answer_input.hpp"
#include "study/answers.hpp"
#include "study/disputes.hpp"

namespace tevra::study {

// The handlers capture the services' database, bus and clock by reference, so those objects must
// outlive the router.
void add_answer_routes(http::Router& router, const LessonServices& services) {
  const http::RouteOptions json_body{.body = http::Body::json};
  storage::Database& database = services.database;
  events::EventBus& bus = services.bus;
  const common::Clock& clock = services.clock;

  router.add(http::Method::post, "/study/lessons/{lesson_id}/answer", json_body,
             [&database, &bus, &clock](http::RequestContext& context) {
               // A malformed body throws its 422 here, before write_and_publish is called, so
               // nothing is written for it.
               AnswerSubmission submission = read_answer_submission(context.body());
               const std::string& user_id = context.session().user_id;
               nlohmann::json result = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     return answer_lesson({connection, outbox, user_id, clock},
                                          context.path_param("lesson_id"), submission);
                   });
               context.reply(200, result);
             });

  router.add(http::Method::post, "/study/lessons/{lesson_id}/dispute", json_body,
             [&database, &bus, &clock](http::RequestContext& context) {
               DisputeInput input = read_dispute(context.body());
               const std::string& user_id = context.session().user_id;
               nlohmann::json result = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     return dispute_question({connection, outbox, user_id, clock},
                                             context.path_param("lesson_id"), input);
                   });
               context.reply(200, result);
             });
}

}  // namespace tevra::study
