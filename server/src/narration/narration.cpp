/*
 * Runs lesson narration as background work and reads its outcome back for the app. narrate fetches
 * the lesson, turns it into chapters with lesson_script, then speaks, encodes and saves one Opus
 * file per chapter while reporting stage and progress on the job. Its result keeps the chapters
 * and the file ids in chapter order. narration_record and chapter_file_id read that stored result
 * back, and register_narration ties narrate to the runner under kNarrateLesson.
 */
#include "narration/narration.hpp"

#include <chrono>
#include <cmath>
#include <vector>

#include "common/log.hpp"
#include "narration/opus_audio.hpp"
#include "narration/script.hpp"
#include "narration/texts.hpp"

namespace tevra::narration {

namespace {

// Text handed to the voice at once: well inside what it takes in one go.
constexpr std::size_t kSpeechPieceBytes = 4000;
// A whole lesson of the longest kind is spoken well within this.
constexpr auto kTimeLimit = std::chrono::minutes(20);

// Any running stage other than SYNTHESIZING is reported as SCRIPTING, and every state not listed
// here is reported as ERROR.
std::string narration_status(const operations::Operation& operation) {
  switch (operation.state) {
    case operations::State::queued: return "QUEUED";
    case operations::State::running:
      return operation.stage == kSynthesizing ? std::string(kSynthesizing) : std::string(kScripting);
    case operations::State::ready: return "READY";
    default: return "ERROR";
  }
}

// One chapter spoken piece by piece into one stream of samples.
Pcm spoken_chapter(const voice::SpeechSynthesizer& voice, const Chapter& chapter) {
  // The first part with samples fixes the rate and channel count, and later parts must match
  // because their samples are appended raw. The title is followed by ".\n" so it is spoken as a
  // sentence of its own.
  Pcm whole;
  for (const std::string& piece : split_for_speech(chapter.title + ".\n" + chapter.text,
                                                   kSpeechPieceBytes)) {
    Pcm part = read_wav(voice.synthesize(piece));
    if (whole.samples.empty()) {
      whole.sample_rate = part.sample_rate;
      whole.channels = part.channels;
    } else if (part.sample_rate != whole.sample_rate || part.channels != whole.channels) {
      throw AudioError("the voice changed its audio format mid-chapter");
    }
    whole.samples.insert(whole.samples.end(), part.samples.begin(), part.samples.end());
  }
  return whole;
}

// The lesson is read with the operation's own user id, so a lesson deleted or no longer the
// account's ends the work as lesson_gone.
nlohmann::json narrate(operations::Job& job, const NarrationServices& services) {
  const operations::Operation& operation = job.operation();
  job.engine("espeak-ng");
  job.stage(kScripting, 0);
  auto lesson = services.database.read([&](storage::Connection& connection) {
    return find_lesson_text(connection, operation.user_id, operation.subject);
  });
  if (!lesson) throw operations::WorkFailed("lesson_gone", std::string(texts::kLessonGone));
  std::vector<Chapter> chapters = lesson_script(lesson->title, lesson->content_md);
  job.step("script", {{"chapters", chapters.size()}});

  job.stage(kSynthesizing, 0);
  std::vector<std::string> file_ids;
  double audio_seconds = 0;
  std::size_t audio_bytes = 0;
  auto started = std::chrono::steady_clock::now();
  try {
    for (std::size_t i = 0; i < chapters.size(); ++i) {
      // A stop is seen only between chapters; a chapter already being spoken runs to its end.
      if (job.stopped()) return nullptr;
      Pcm pcm = spoken_chapter(*services.voice, chapters[i]);
      std::string audio = encode_opus(pcm);
      // Interleaved samples divided by channels and rate give seconds: 441000 samples, 2 channels,
      // 22050 Hz make 10 s.
      audio_seconds += static_cast<double>(pcm.samples.size()) / pcm.channels / pcm.sample_rate;
      audio_bytes += audio.size();
      // Names run from aula-parte-1.ogg. file_ids keeps chapter order, so the index
      // chapter_file_id takes is the chapter's position.
      auto stored = services.files.save(operation.user_id, audio, kOpusContentType,
                                        "aula-parte-" + std::to_string(i + 1) + ".ogg");
      file_ids.push_back(stored.id);
      // The fraction of chapters done: 2 of 3 chapters gives about 0.667.
      job.stage(kSynthesizing, static_cast<double>(i + 1) / static_cast<double>(chapters.size()));
    }
  } catch (const std::exception& failure) {
    // Every file saved so far is removed, so a failed run leaves no partial narration behind. The
    // cause goes only to the log, and the job gets the generic synthesis_failed text.
    for (const std::string& id : file_ids) services.files.remove(operation.user_id, id);
    common::log_error("narration", failure.what());
    throw operations::WorkFailed("synthesis_failed", std::string(texts::kSynthesisFailed));
  }
  // Measured from before the first chapter, so it includes encoding and saving as well as
  // speaking.
  double synthesis_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  job.step("audio", {{"audio_seconds", audio_seconds},
                     {"synthesis_seconds", synthesis_seconds},
                     {"bytes", audio_bytes}});
  // narration_record reads "chapters" from this result, and chapter_file_id reads "files".
  return {{"chapters", chapters_json(chapters)},
          {"files", file_ids},
          {"audio_seconds", audio_seconds},
          {"synthesis_seconds", synthesis_seconds},
          {"bytes", audio_bytes}};
}

}  // namespace

// Filtering on both id and user_id makes another account's lesson look the same as a missing one.
std::optional<LessonText> find_lesson_text(storage::Connection& connection,
                                           std::string_view user_id, std::string_view lesson_id) {
  auto query = connection.prepare(
      "SELECT title, content_md FROM study_lessons WHERE id = ? AND user_id = ?");
  query.bind_all(lesson_id, user_id);
  if (!query.step()) return std::nullopt;
  return LessonText{query.column_text(0), query.column_text(1)};
}

// services is copied into the lambda; its database and file store are references, so both must
// outlive the runner, while the voice is shared ownership.
void register_narration(operations::Runner& runner, const NarrationServices& services) {
  runner.register_kind(
      std::string(kNarrateLesson), [services](operations::Job& job) { return narrate(job, services); },
      {.time_limit = kTimeLimit});
}

nlohmann::json narration_record(const std::optional<operations::Operation>& latest,
                                const LessonText& lesson, bool voice_available) {
  nlohmann::json record = {{"operation_id", nullptr},
                           {"status", nullptr},
                           {"enabled", voice_available},
                           {"chapters", nlohmann::json::array()},
                           {"completed_parts", 0},
                           {"total_parts", 0},
                           {"error", nullptr}};
  if (!voice_available) record["reason"] = texts::kVoiceMissing;
  if (!latest) return record;
  std::string status = narration_status(*latest);
  // A ready narration shows the chapters actually spoken; otherwise they are scripted again from
  // the current lesson text.
  nlohmann::json chapters = status == "READY"
                                ? latest->result.value("chapters", nlohmann::json::array())
                                : chapters_json(lesson_script(lesson.title, lesson.content_md));
  auto total = static_cast<long>(chapters.size());
  // While synthesizing, progress times the chapter count is rounded: 0.5 with 5 chapters gives
  // lround(2.5) = 3.
  long completed = status == "READY"          ? total
                   : status == kSynthesizing ? std::lround(latest->progress * static_cast<double>(total))
                                             : 0;
  record["operation_id"] = latest->id;
  record["status"] = status;
  record["chapters"] = std::move(chapters);
  record["total_parts"] = total;
  record["completed_parts"] = completed;
  if (latest->error) record["error"] = {{"message", latest->error->message}};
  return record;
}

std::optional<std::string> chapter_file_id(const operations::Operation& narration,
                                           std::string_view chapter_index) {
  if (narration.state != operations::State::ready || narration.result.is_null()) return std::nullopt;
  const auto& files = narration.result.value("files", nlohmann::json::array());
  // Only one to four ASCII digits are taken, so no sign, space or index above 9999. "02" reads as
  // 2, and the index counts from 0.
  if (chapter_index.empty() || chapter_index.size() > 4) return std::nullopt;
  std::size_t index = 0;
  for (char digit : chapter_index) {
    if (digit < '0' || digit > '9') return std::nullopt;
    index = index * 10 + static_cast<std::size_t>(digit - '0');
  }
  if (index >= files.size() || !files[index].is_string()) return std::nullopt;
  return files[index].get<std::string>();
}

}  // namespace tevra::narration
