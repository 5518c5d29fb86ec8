/*
 * Runs the GENERATE_LESSON operation and reports it to the study page. generate reads a brief of
 * the track and has the generator write a lesson. It checks the lesson with lesson_problem. In one
 * write it then saves the lesson, counts it, records its concepts and adds a LESSON_READY event to
 * the outbox, reporting each stage to the job with a fixed progress fraction. start_daily_lessons
 * queues the same operation for every due track under a per-day idempotency key, and
 * generation_json turns an operation into the page's JSON.
 */
#include "study/lesson_generation.hpp"

#include <ctime>

#include "events/event_log.hpp"
#include "study/knowledge.hpp"
#include "study/lesson_schema.hpp"
#include "study/lessons.hpp"
#include "study/source_passages.hpp"
#include "study/texts.hpp"

namespace tevra::study {

namespace {

using operations::State;

// Stages reported in this order, at fractions 0.1, 0.4, 0.8 and 0.9; an operation with no stage
// yet is shown as kPreparing.
constexpr std::string_view kPreparing = "PREPARING";
constexpr std::string_view kGenerating = "GENERATING";
constexpr std::string_view kVerifying = "VERIFYING";
constexpr std::string_view kSaving = "SAVING";
constexpr std::string_view kDailyKeyPrefix = "daily:";

// The level and question count come from the brief, and the shape text closes the instructions, so
// the model is told the shape that lesson_problem later enforces.
std::string lesson_instructions(const LessonBrief& brief) {
  return "Você escreve a lição diária de uma trilha de estudos, em português do Brasil, no nível " +
         std::to_string(brief.level) + " de 10, com " + std::to_string(brief.question_count) +
         " questões de múltipla escolha com uma única opção certa. Use somente as passagens "
         "dadas quando houver (cite a fonte e a página de cada seção); sem passagens, escreva a "
         "partir do título e do tema e diga que a lição não veio de fontes do usuário. " +
         std::string(lesson_shape_description());
}

// Both error and cancelled read as FAILED; the page tells them apart only by the error code.
std::string_view status_name(State state) {
  switch (state) {
    case State::queued: return "QUEUED";
    case State::running: return "RUNNING";
    case State::ready: return "SUCCEEDED";
    case State::error:
    case State::cancelled: return "FAILED";
  }
  // Reached only for a value outside the enum.
  return "FAILED";
}

// Runs only on output that lesson_problem accepted, so every name, parent and question concept is
// a string and questions is an array; otherwise the get calls would throw.
std::vector<Concept> concepts_of_lesson(const nlohmann::json& written) {
  std::vector<Concept> concepts;
  for (const auto& item : written.value("concepts", nlohmann::json::array())) {
    Concept concept_;
    concept_.name = item["name"].get<std::string>();
    for (const auto& parent : item.value("parents", nlohmann::json::array())) {
      concept_.parents.push_back(parent.get<std::string>());
    }
    concepts.push_back(std::move(concept_));
  }
  // A question may measure a concept the list left out.
  for (const auto& question : written["questions"]) {
    // Concepts taken from questions carry no parents, and they may repeat names from the list
    // above; the repeats go to add_concepts as they are.
    Concept concept_;
    concept_.name = question["concept"].get<std::string>();
    concepts.push_back(std::move(concept_));
  }
  return concepts;
}

nlohmann::json generate(operations::Job& job, const LessonServices& services) {
  const operations::Operation& operation = job.operation();
  job.stage(kPreparing, 0.1);
  std::string date = services.clock.today();
  // Returns nullopt when the track no longer exists, for example after a deletion following the
  // queueing; the job then fails as track_gone.
  auto brief = services.database.read([&](storage::Connection& connection) -> std::optional<LessonBrief> {
    auto track = find_track(connection, operation.user_id, operation.subject);
    if (!track) return std::nullopt;
    return lesson_brief(connection, *track, date);
  });
  if (!brief) throw operations::WorkFailed("track_gone", std::string(texts::kTrackNotFound));
  job.step("passages", {{"count", brief->passages.size()}});

  job.stage(kGenerating, 0.4);
  generation::Generated written = services.generator.run(lesson_task(*brief));
  job.engine(written.trace.engine);
  nlohmann::json detail{{"engine", written.trace.engine}, {"ms", written.trace.milliseconds}};
  // fallback is reported only when the trace sets it.
  if (written.trace.fallback) detail["fallback"] = *written.trace.fallback;
  job.step("written", std::move(detail));

  job.stage(kVerifying, 0.8);
  // The output is checked here whichever engine wrote it; an invalid lesson fails the job before
  // anything is stored.
  if (auto problem = lesson_problem(written.output)) {
    throw operations::WorkFailed("invalid_lesson", std::string(texts::kGenerationFailed));
  }
  job.step("checked", {{"questions", written.output["questions"].size()}});

  job.stage(kSaving, 0.9);
  // This is the last cancellation check; past it the save goes ahead.
  if (job.stopped()) throw operations::WorkFailed("cancelled", std::string(texts::kGenerationCancelled));
  const std::string& user_id = operation.user_id;
  std::string lesson_id = events::write_and_publish(
      services.database, services.bus, user_id,
      [&](storage::Connection& connection, events::Outbox& outbox) {
        // The track is looked up again inside the write, since it may have been removed while the
        // lesson was being written.
        auto track = find_track(connection, user_id, operation.subject);
        if (!track) throw operations::WorkFailed("track_gone", std::string(texts::kTrackNotFound));
        // The date is the one fixed at the start of the job, but the level is the track's level at
        // save time.
        std::string id = save_lesson(connection,
                                     {track->id, user_id, date, track->level,
                                      written.trace.engine, written.output},
                                     services.clock.iso_now());
        count_generated_lesson(connection, track->id);
        add_concepts(connection, user_id, track->id, concepts_of_lesson(written.output));
        // The event goes into the outbox of the same write as the lesson, and write_and_publish
        // publishes it to the bus.
        outbox.add("STUDY", "LESSON_READY", {{"track_id", track->id}, {"lesson_id", id}});
        return id;
      });
  job.step("saved");
  // This becomes the operation's result, which generation_json passes on unchanged.
  return {{"lesson_id", lesson_id}, {"engine", written.trace.engine}};
}

}  // namespace

LessonBrief lesson_brief(storage::Connection& connection, const Track& track,
                         std::string_view date) {
  LessonBrief brief;
  brief.track_title = track.title;
  brief.topic = track.topic;
  brief.guidance = track.guidance;
  // Only the most recent extension's instructions become the focus.
  if (!track.extensions.empty()) brief.focus = track.extensions.back().instructions;
  brief.level = track.level;
  brief.question_count = track.questions_per_lesson;
  brief.date = std::string(date);
  for (const Concept& concept_ : track_concepts(connection, track.id)) {
    brief.track_concepts.push_back(concept_.name);
  }
  // The passage search uses title, topic and focus together; with an empty focus the query ends in
  // a space.
  std::string query = track.title + " " + track.topic + " " + brief.focus;
  brief.passages = best_passages(connection, track.user_id, track.id, query, kLessonPassages);
  return brief;
}

generation::Task lesson_task(const LessonBrief& brief) {
  // The brief is captured by copy, so the local writer still has it after the caller's brief is
  // gone.
  return {"lesson", lesson_instructions(brief), brief_json(brief),
          [brief] { return write_local_lesson(brief); },
          [](const nlohmann::json& output) { return lesson_problem(output); }};
}

void register_lesson_generation(operations::Runner& runner, const LessonServices& services) {
  // services is copied into the handler. Its members are references, so the database, bus, clock
  // and generator must outlive every job of this kind.
  runner.register_kind(std::string(kGenerateLesson),
                       [services](operations::Job& job) { return generate(job, services); });
}

int start_daily_lessons(operations::Runner& runner, const LessonServices& services,
                        std::string_view user_id) {
  auto now = static_cast<std::time_t>(services.clock.now());
  std::tm local{};
  localtime_r(&now, &local);
  // Before kDailyLessonHour local time, nothing is read and nothing is queued.
  if (local.tm_hour < kDailyLessonHour) return 0;
  std::string today = services.clock.today();
  auto due = services.database.read([&](storage::Connection& connection) {
    std::vector<std::string> ids;
    // A track qualifies when it is ACTIVE, was created before today in local terms, and has no
    // lesson dated today; creation order makes the queueing order repeatable.
    auto query = connection.prepare(
        "SELECT t.id FROM study_tracks t WHERE t.user_id = ? AND t.status = 'ACTIVE' "
        "AND date(t.created_at, ?) < ? AND NOT EXISTS (SELECT 1 FROM study_lessons l "
        "WHERE l.track_id = t.id AND l.lesson_date = ?) ORDER BY t.created_at, t.id");
    // created_at is shifted by the local offset before date() is taken. With tm_gmtoff = -10800
    // the modifier is "-10800 seconds", so a track created at 02:00 UTC on the 5th counts as
    // created on the 4th.
    query.bind_all(user_id, std::to_string(local.tm_gmtoff) + " seconds", today, today);
    while (query.step()) ids.push_back(query.column_text(0));
    return ids;
  });
  int queued = 0;
  for (const std::string& track_id : due) {
    // The key "daily:<today>:<track_id>" lets the runner refuse a second daily start for the same
    // track and day.
    auto started = runner.begin({.user_id = std::string(user_id),
                                 .kind = std::string(kGenerateLesson),
                                 .idempotency_key = std::string(kDailyKeyPrefix) + today + ":" + track_id,
                                 .subject = track_id,
                                 .input = {{"track_id", track_id}}});
    // Only a newly created operation is counted, not one the runner found already under this key.
    if (started.outcome == operations::StartOutcome::created) ++queued;
  }
  return queued;
}

nlohmann::json generation_json(const operations::Operation& operation) {
  bool active = operation.active();
  nlohmann::json error = nullptr;
  if (operation.error) {
    error = {{"code", operation.error->code}, {"message", operation.error->message}};
  }
  // A queued operation may have no stage yet; it is shown as PREPARING, never as an empty stage.
  std::string stage = operation.stage.empty() ? std::string(kPreparing) : operation.stage;
  // poll_after_seconds, error and finished_at are null unless they apply, so the page can poll
  // exactly while poll_after_seconds is set.
  return {{"operation_id", operation.id},
          {"track_id", operation.subject},
          {"kind", operation.kind},
          {"status", status_name(operation.state)},
          {"progress", {{"stage", stage}, {"fraction", operation.progress}}},
          {"poll_after_seconds", active ? nlohmann::json(kPollAfterSeconds) : nlohmann::json()},
          {"error", std::move(error)},
          {"result", operation.result},
          {"created_at", operation.created_at},
          {"updated_at", operation.updated_at},
          {"finished_at", operation.finished_at ? nlohmann::json(*operation.finished_at)
                                                : nlohmann::json()}};
}

}  // namespace tevra::study
