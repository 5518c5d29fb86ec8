/*
 * Adds the narration HTTP routes and builds the one voice that both the background work and the
 * routes share. Each route first resolves the path's lesson for the session's account, which
 * answers 404 when it is not found. Reads of the latest narration and of chapter audio go through
 * the runner's stored operations. The route lambdas hold database, runner and files by reference,
 * so those must outlive the router.
 */
#include "narration/routes.hpp"

#include <memory>

#include "files/file_route.hpp"
#include "http/api_error.hpp"
#include "narration/narration.hpp"
#include "narration/texts.hpp"

namespace tevra::narration {

namespace {

using http::Method;
using http::RequestContext;

// The query is scoped to the session's user, so another account's lesson id gives the same 404 as
// a missing one.
LessonText require_lesson(storage::Database& database, const RequestContext& context) {
  auto lesson = database.read([&](storage::Connection& connection) {
    return find_lesson_text(connection, context.session().user_id, context.path_param("lesson_id"));
  });
  if (!lesson) throw http::ApiError(404, texts::kLessonNotFound);
  return *std::move(lesson);
}

}  // namespace

void add_narration_routes(http::Router& router, operations::Runner& runner,
                          storage::Database& database, files::FileStore& files,
                          const std::optional<std::filesystem::path>& speech_program) {
  // With no program path the default-constructed synthesizer is used.
  auto voice = std::make_shared<const voice::SpeechSynthesizer>(
      speech_program ? voice::SpeechSynthesizer(*speech_program) : voice::SpeechSynthesizer());
  register_narration(runner, {.database = database, .files = files, .voice = voice});

  router.add(Method::get, "/study/lessons/{lesson_id}/narration", {},
             [&database, &runner, voice](RequestContext& context) {
               LessonText lesson = require_lesson(database, context);
               auto latest = runner.latest(context.session().user_id, kNarrateLesson,
                                           context.path_param("lesson_id"));
               // enabled and reason in the record come from whether the voice is available at
               // request time.
               context.reply(200, narration_record(latest, lesson, voice->available()));
             });

  router.add(Method::post, "/study/lessons/{lesson_id}/narration", {},
             [&database, &runner, voice](RequestContext& context) {
               LessonText lesson = require_lesson(database, context);
               // Checked before begin, so no work is queued when the voice is missing.
               if (!voice->available()) throw http::ApiError(409, texts::kVoiceMissing);
               auto started = runner.begin({.user_id = context.session().user_id,
                                            .kind = std::string(kNarrateLesson),
                                            .idempotency_key = std::nullopt,
                                            .subject = context.path_param("lesson_id")});
               // Answered with 202 because the narration is only queued; enabled is true, since
               // the check above passed.
               context.reply(202, narration_record(started.operation, lesson, true));
             });

  router.add(Method::get, "/study/lessons/{lesson_id}/narration/{operation_id}/audio/{chapter}", {},
             [&database, &runner, &files](RequestContext& context) {
               require_lesson(database, context);
               auto narration = runner.find(context.session().user_id,
                                            context.path_param("operation_id"));
               std::optional<std::string> file_id;
               // The operation must be a narration of this very lesson, so an id from another kind
               // of work or another lesson is refused.
               if (narration && narration->kind == kNarrateLesson &&
                   narration->subject == context.path_param("lesson_id")) {
                 file_id = chapter_file_id(*narration, context.path_param("chapter"));
               }
               // A wrong operation, an unready narration and a bad chapter index all give this
               // same 404.
               if (!file_id) throw http::ApiError(404, texts::kChapterNotFound);
               files::serve_file(context, files, *file_id);
             });
}

}  // namespace tevra::narration
