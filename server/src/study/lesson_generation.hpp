#pragma once
// Lesson generation as an operation of the shared runner: consult the
// track's sources, write (model or local engine), check, save. One
// generation runs per track at a time; a second start adopts it.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/clock.hpp"
#include "events/event_bus.hpp"
#include "generation/generator.hpp"
#include "operations/runner.hpp"
#include "storage/database.hpp"
#include "study/lesson_writer.hpp"
#include "study/tracks.hpp"

namespace tevra::study {

inline constexpr std::string_view kGenerateLesson = "GENERATE_LESSON";
// How many of the track's best-matching passages a lesson is written from.
inline constexpr std::size_t kLessonPassages = 24;
// Seconds the app waits between reads of an active operation.
inline constexpr int kPollAfterSeconds = 2;
// From this hour of the local day, each active track gets its lesson of the
// day without being asked.
inline constexpr int kDailyLessonHour = 7;

struct LessonServices {
  storage::Database& database;
  events::EventBus& bus;
  const common::Clock& clock;
  const generation::Generator& generator;
};

// Everything the writer needs about a track on a day.
LessonBrief lesson_brief(storage::Connection& connection, const Track& track,
                         std::string_view date);

// The generation task for a brief: the local writer and the model's
// instructions, checked against the lesson shape.
generation::Task lesson_task(const LessonBrief& brief);

// Registers the GENERATE_LESSON work with the runner (before it starts).
void register_lesson_generation(operations::Runner& runner, const LessonServices& services);

// Starts the day's lesson of each of the account's active tracks that has
// none dated today, once the local day reaches kDailyLessonHour. A track
// made today is left out: the page that made it asks for its first lesson
// once its sources are read. One daily start per track and day (its
// idempotency key names both), so reading again, or a start that failed,
// starts nothing more. Answers how many operations it queued.
int start_daily_lessons(operations::Runner& runner, const LessonServices& services,
                        std::string_view user_id);

// The operation as the study page reads it: status SUCCEEDED or FAILED for
// the runner's finished states, progress.stage, poll_after_seconds.
nlohmann::json generation_json(const operations::Operation& operation);

}  // namespace tevra::study
