#pragma once
// Lesson narration as slow work: the script is written from the lesson
// (SCRIPTING), each chapter is spoken and compressed into one audio file
// (SYNTHESIZING), and the files stay in the account's file store.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "files/file_store.hpp"
#include "operations/runner.hpp"
#include "storage/database.hpp"
#include "voice/speech.hpp"

namespace tevra::narration {

inline constexpr std::string_view kNarrateLesson = "NARRATE_LESSON";
inline constexpr std::string_view kScripting = "SCRIPTING";
inline constexpr std::string_view kSynthesizing = "SYNTHESIZING";

struct NarrationServices {
  storage::Database& database;
  files::FileStore& files;
  std::shared_ptr<const voice::SpeechSynthesizer> voice;
};

struct LessonText {
  std::string title;
  std::string content_md;
};

// The lesson when it is the account's.
std::optional<LessonText> find_lesson_text(storage::Connection& connection,
                                           std::string_view user_id, std::string_view lesson_id);

// Registers the narration work with the runner (before it starts).
void register_narration(operations::Runner& runner, const NarrationServices& services);

// The narration record the app shows for a lesson: the latest narration's
// state and chapters (none yet: no operation, no status), and whether the
// voice is there at all.
nlohmann::json narration_record(const std::optional<operations::Operation>& latest,
                                const LessonText& lesson, bool voice_available);

// The stored file of a ready narration's chapter.
std::optional<std::string> chapter_file_id(const operations::Operation& narration,
                                           std::string_view chapter_index);

}  // namespace tevra::narration
