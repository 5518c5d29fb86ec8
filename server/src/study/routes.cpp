/*
 * Registers the study HTTP routes: reading and changing tracks, reading lessons and knowledge, and
 * starting, polling, resuming and cancelling lesson generations run by the operations runner. Each
 * route scopes its data to the session's account, either by comparing a user_id path parameter
 * with the session or by looking the track up under the session's user, and answers 404 otherwise.
 * Track writes go through events::write_and_publish, whose callback both writes and queues a STUDY
 * event. add_study_routes registers the generation work with the runner before any route that can
 * start it is added.
 */
#include "study/routes.hpp"

#include <array>

#include "common/text.hpp"
#include "events/event_log.hpp"
#include "http/api_error.hpp"
#include "http/json_fields.hpp"
#include "http/query.hpp"
#include "http/texts.hpp"
#include "study/answer_routes.hpp"
#include "study/knowledge.hpp"
#include "study/lessons.hpp"
#include "study/levels.hpp"
#include "study/texts.hpp"
#include "study/track_input.hpp"

namespace tevra::study {

namespace {

using http::Method;
using http::RequestContext;

// limit query parameter of the lessons list: 30 when absent, with 1 and 200 passed to query_int as
// its bounds.
constexpr int kDefaultLessonLimit = 30;
constexpr int kMaxLessonLimit = 200;
// Accepted idempotency key length in bytes after trimming, 8 to 100 inclusive.
constexpr std::size_t kMinKeyLength = 8;
constexpr std::size_t kMaxKeyLength = 100;
constexpr std::string_view kStudyEvent = "STUDY";

// The start body is checked by require_shape for an idempotency_key text field.
constexpr std::array kStartFields{http::Field{"idempotency_key", http::JsonKind::text}};

// The caller's own id; anything else is answered as not found.
const std::string& own_user(const RequestContext& context) {
  const std::string& user_id = context.session().user_id;
  // A path naming any other account gets the same 404 as an unknown one.
  if (context.path_param("user_id") != user_id) throw http::ApiError(404, http::texts::kNotFound);
  return user_id;
}

Track require_track(storage::Connection& connection, const RequestContext& context) {
  // Looking the track up under the session's user means another account's track id gives the same
  // 404 as a missing one.
  auto track = find_track(connection, context.session().user_id, context.path_param("track_id"));
  if (!track) throw http::ApiError(404, texts::kTrackNotFound);
  return *std::move(track);
}

nlohmann::json concepts_json(const std::vector<Concept>& concepts) {
  nlohmann::json list = nlohmann::json::array();
  for (const Concept& concept_ : concepts) list.push_back(concept_json(concept_));
  // Both knowledge routes reply with this shape, {"concepts": [...]}.
  return {{"concepts", std::move(list)}};
}

std::string read_idempotency_key(const nlohmann::json& body) {
  http::require_shape(body, kStartFields);
  // The key is trimmed before its length check, so surrounding spaces neither count toward the
  // length nor stay in the key.
  std::string key(common::trim(body["idempotency_key"].get<std::string>()));
  if (key.size() < kMinKeyLength || key.size() > kMaxKeyLength) {
    throw http::ApiError::invalid({http::value_issue("idempotency_key", texts::kIdempotencyKeyMissing)});
  }
  return key;
}

// A start that found another generation of the track answers 409 naming it,
// so the app adopts it.
[[noreturn]] void refuse_second_start(const operations::Operation& running) {
  // Besides the message, the 409 body carries the running operation's id, its subject (the track
  // id) and its kind.
  throw http::ApiError(409, nlohmann::json{{"message", texts::kGenerationRunning},
                                           {"operation_id", running.id},
                                           {"track_id", running.subject},
                                           {"kind", running.kind}});
}

// A lesson generation of the caller's; any other operation is not found.
operations::Operation lesson_operation(std::optional<operations::Operation> found) {
  // Other kinds of operation get the same 404 as missing ones, so the operation routes below
  // expose only lesson generations.
  if (!found || found->kind != kGenerateLesson) throw http::ApiError(404, texts::kOperationNotFound);
  return *std::move(found);
}

void add_track_routes(http::Router& router, operations::Runner& runner,
                      const LessonServices& services) {
  // Routes given these options take a JSON request body.
  const http::RouteOptions json_body{.body = http::Body::json};
  storage::Database& database = services.database;
  events::EventBus& bus = services.bus;
  const common::Clock& clock = services.clock;

  // The labels come from a fixed table and need no account data, so this handler captures nothing.
  router.add(Method::get, "/study/levels", {}, [](RequestContext& context) {
    context.reply(200, {{"labels", level_labels_json()}});
  });

  // Reading the tracks is where the day's lessons are started: every screen
  // that shows the tracks reads them first.
  router.add(Method::get, "/study/tracks/{user_id}", {},
             [&database, &runner, services](RequestContext& context) {
    const std::string& user_id = own_user(context);
    // Runs on every listing, before the tracks are read.
    start_daily_lessons(runner, services, user_id);
    // The optional status query parameter is passed to list_tracks as given.
    auto status = http::query_text(context.request(), "status");
    auto tracks = database.read([&](storage::Connection& connection) {
      return list_tracks(connection, user_id, status);
    });
    nlohmann::json list = nlohmann::json::array();
    for (const Track& track : tracks) list.push_back(track_json(track));
    context.reply(200, list);
  });

  router.add(Method::post, "/study/tracks/{user_id}", json_body,
             [&database, &bus, &clock](RequestContext& context) {
               const std::string& user_id = own_user(context);
               // The body is read before any write, so a body that read_new_track rejects changes
               // nothing.
               NewTrack input = read_new_track(context.body());
               Track track = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     // The track row and its TRACK_CREATED event are made in one write_and_publish
                     // call, and the reply uses the track it returns.
                     Track created = create_track(connection, user_id, input, clock.iso_now());
                     outbox.add(std::string(kStudyEvent), "TRACK_CREATED", {{"track_id", created.id}});
                     return created;
                   });
               context.reply(201, track_json(track));
             });

  router.add(Method::get, "/study/tracks/by-id/{track_id}", {}, [&database](RequestContext& context) {
    auto track = database.read(
        [&](storage::Connection& connection) { return require_track(connection, context); });
    context.reply(200, track_json(track));
  });

  router.add(Method::patch, "/study/tracks/by-id/{track_id}", json_body,
             [&database, &bus](RequestContext& context) {
               // The edit is parsed before the write, as with creation.
               TrackEdit edit = read_track_edit(context.body());
               const std::string& user_id = context.session().user_id;
               Track track = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     // require_track runs inside the write callback, so the ownership check and
                     // the edit use the same connection.
                     Track edited = edit_track(connection, require_track(connection, context), edit);
                     outbox.add(std::string(kStudyEvent), "TRACK_UPDATED", {{"track_id", edited.id}});
                     return edited;
                   });
               context.reply(200, track_json(track));
             });

  router.add(Method::del, "/study/tracks/by-id/{track_id}", {},
             [&database, &bus](RequestContext& context) {
               const std::string& user_id = context.session().user_id;
               events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     // The track is looked up on the write connection before it is abandoned, so
                     // another account's track id fails with 404 before anything changes.
                     Track track = require_track(connection, context);
                     abandon_track(connection, track);
                     outbox.add(std::string(kStudyEvent), "TRACK_ABANDONED", {{"track_id", track.id}});
                   });
               // Answers 204 with no body.
               context.reply_no_content();
             });

  router.add(Method::post, "/study/tracks/by-id/{track_id}/extend", json_body,
             [&database, &bus, &clock](RequestContext& context) {
               ExtensionInput input = read_extension(context.body());
               const std::string& user_id = context.session().user_id;
               Track track = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     // The extension is dated with the clock's today and takes the feedback and
                     // instructions read from the body.
                     Track extended = extend_track(connection, require_track(connection, context),
                                                   clock.today(), input.feedback,
                                                   input.instructions);
                     outbox.add(std::string(kStudyEvent), "TRACK_EXTENDED", {{"track_id", extended.id}});
                     return extended;
                   });
               nlohmann::json answer = track_json(track);
               // Of the track replies in this file, only this one adds level_label, naming the
               // track's level after the extension.
               answer["level_label"] = level_label(track.level);
               context.reply(200, answer);
             });
}

void add_lesson_routes(http::Router& router, const LessonServices& services) {
  storage::Database& database = services.database;

  router.add(Method::get, "/study/tracks/by-id/{track_id}/pending", {},
             [&database](RequestContext& context) {
               auto lesson = database.read([&](storage::Connection& connection) {
                 Track track = require_track(connection, context);
                 return pending_lesson(connection, track.id);
               });
               // With no lesson pending, the reply is JSON null with status 200, not a 404.
               context.reply(200, lesson ? *lesson : nlohmann::json());
             });

  router.add(Method::get, "/study/tracks/by-id/{track_id}/lessons", {},
             [&database](RequestContext& context) {
               // An absent limit gives 30.
               int limit = http::query_int(context.request(), "limit", kDefaultLessonLimit, 1,
                                           kMaxLessonLimit);
               auto lessons = database.read([&](storage::Connection& connection) {
                 Track track = require_track(connection, context);
                 return track_lessons(connection, track.id, limit);
               });
               // The lessons come back as a JSON array, newest first, as track_lessons returns
               // them.
               context.reply(200, lessons);
             });

  router.add(Method::get, "/study/tracks/by-id/{track_id}/knowledge", {},
             [&database](RequestContext& context) {
               auto concepts = database.read([&](storage::Connection& connection) {
                 Track track = require_track(connection, context);
                 return track_concepts(connection, track.id);
               });
               context.reply(200, concepts_json(concepts));
             });

  // Account-wide knowledge, guarded by the user_id in the path rather than by a track.
  router.add(Method::get, "/study/knowledge/{user_id}", {}, [&database](RequestContext& context) {
    const std::string& user_id = own_user(context);
    auto concepts = database.read(
        [&](storage::Connection& connection) { return account_concepts(connection, user_id); });
    context.reply(200, concepts_json(concepts));
  });
}

void add_generation_routes(http::Router& router, operations::Runner& runner,
                           storage::Database& database) {
  const http::RouteOptions json_body{.body = http::Body::json};
  constexpr std::string_view kGeneration = "/study/tracks/by-id/{track_id}/lesson-generation";

  // Each generation route checks the track in its own read, then calls the runner outside any
  // database callback.
  auto require_own_track = [&database](const RequestContext& context) {
    return database.read(
        [&](storage::Connection& connection) { return require_track(connection, context); });
  };

  router.add(Method::get, kGeneration, {}, [&runner, require_own_track](RequestContext& context) {
    Track track = require_own_track(context);
    // The latest lesson generation for this track, or JSON null when none was ever started.
    auto latest = runner.latest(track.user_id, kGenerateLesson, track.id);
    context.reply(200, latest ? generation_json(*latest) : nlohmann::json());
  });

  router.add(Method::post, kGeneration, json_body,
             [&runner, require_own_track](RequestContext& context) {
               // The key is read before the track is looked up, so a malformed body fails
               // validation even for an unknown track.
               std::string key = read_idempotency_key(context.body());
               Track track = require_own_track(context);
               auto started = runner.begin({.user_id = track.user_id,
                                            .kind = std::string(kGenerateLesson),
                                            .idempotency_key = key,
                                            .subject = track.id,
                                            .input = {{"track_id", track.id}}});
               // A key already used for another track's lesson names that one.
               if (started.outcome == operations::StartOutcome::subject_running ||
                   started.operation.subject != track.id) {
                 // Example: a key first used for track A and sent again for track B returns A's
                 // operation, whose subject differs, so the reply is 409 naming A.
                 refuse_second_start(started.operation);
               }
               // 202 when this call created the operation, 200 otherwise.
               int status = started.outcome == operations::StartOutcome::created ? 202 : 200;
               context.reply(status, generation_json(started.operation));
             });

  router.add(Method::post, "/study/tracks/by-id/{track_id}/next-lesson", {},
             [&runner, require_own_track](RequestContext& context) {
               Track track = require_own_track(context);
               // Without an idempotency key, a subject_running outcome is not refused here, unlike
               // the POST above; the reply then carries the operation the runner returned.
               auto started = runner.begin({.user_id = track.user_id,
                                            .kind = std::string(kGenerateLesson),
                                            .idempotency_key = std::nullopt,
                                            .subject = track.id,
                                            .input = {{"track_id", track.id}}});
               context.reply(started.outcome == operations::StartOutcome::created ? 202 : 200,
                             generation_json(started.operation));
             });

  router.add(Method::get, "/study/operations/{operation_id}", {},
             [&runner](RequestContext& context) {
               // The operation is looked up under the session's user, so another account's
               // operation id is not found.
               auto found = runner.find(context.session().user_id, context.path_param("operation_id"));
               context.reply(200, generation_json(lesson_operation(std::move(found))));
             });

  router.add(Method::post, "/study/operations/{operation_id}/resume", {},
             [&runner](RequestContext& context) {
               const std::string& user_id = context.session().user_id;
               const std::string& id = context.path_param("operation_id");
               // The operation must exist and be a lesson generation before resume is called, so
               // no other kind is ever resumed; the runner's answer is checked again for the
               // reply.
               lesson_operation(runner.find(user_id, id));
               context.reply(200, generation_json(lesson_operation(runner.resume(user_id, id))));
             });

  router.add(Method::post, "/study/operations/{operation_id}/cancel", {},
             [&runner](RequestContext& context) {
               const std::string& user_id = context.session().user_id;
               const std::string& id = context.path_param("operation_id");
               // Same guard as resume: only a lesson generation of the caller's is cancelled.
               lesson_operation(runner.find(user_id, id));
               context.reply(200, generation_json(lesson_operation(runner.cancel(user_id, id))));
             });
}

}  // namespace

void add_study_routes(http::Router& router, operations::Runner& runner,
                      const LessonServices& services) {
  // The runner learns the lesson-generation kind before any route able to start one is added.
  register_lesson_generation(runner, services);
  add_track_routes(router, runner, services);
  add_lesson_routes(router, services);
  add_answer_routes(router, services);
  // Generation routes need only the database, for their track checks.
  add_generation_routes(router, runner, services.database);
}

}  // namespace tevra::study
