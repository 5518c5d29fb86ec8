#pragma once
// Study tracks in storage. Every query is scoped to one account; an
// abandoned track is kept for its history but found by none of them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/sqlite.hpp"

namespace tevra::study {

inline constexpr std::string_view kActive = "ACTIVE";
inline constexpr std::string_view kPaused = "PAUSED";
inline constexpr std::string_view kAbandoned = "ABANDONED";

struct Extension {
  std::string day;  // YYYY-MM-DD
  int level_at = 1;
  std::string feedback;
  std::string instructions;
};

struct Track {
  std::string id;
  std::string user_id;
  std::string title;
  std::string topic;
  std::string guidance;
  std::string status;
  int level = 1;
  int max_level_reached = 1;
  int questions_per_lesson = 4;
  int lessons_generated = 0;
  int lessons_answered = 0;
  int total_questions = 0;
  int correct_answers = 0;
  int streak_days = 0;
  std::string created_at;
  std::vector<Extension> extensions;  // oldest first
};

struct NewTrack {
  std::string title;
  std::string topic;
  std::string guidance;
  int level = 1;
  int questions_per_lesson = 4;
};

// The fields a PATCH may change; unset ones stay.
struct TrackEdit {
  std::optional<std::string> title;
  std::optional<std::string> topic;
  std::optional<std::string> guidance;
  std::optional<std::string> status;  // ACTIVE or PAUSED
};

nlohmann::json track_json(const Track& track);

Track create_track(storage::Connection& connection, std::string_view user_id,
                   const NewTrack& input, std::string_view created_at);

// The account's tracks that are not abandoned, oldest first; only those of
// one status when given.
std::vector<Track> list_tracks(storage::Connection& connection, std::string_view user_id,
                               const std::optional<std::string>& status);

std::optional<Track> find_track(storage::Connection& connection, std::string_view user_id,
                                std::string_view track_id);

Track edit_track(storage::Connection& connection, const Track& track, const TrackEdit& edit);

// Adds an extension cycle at the track's current level, which it keeps.
Track extend_track(storage::Connection& connection, const Track& track, std::string_view day,
                   std::string_view feedback, std::string_view instructions);

void abandon_track(storage::Connection& connection, const Track& track);

// One more lesson written for the track.
void count_generated_lesson(storage::Connection& connection, std::string_view track_id);

// A lesson of the track answered on a day, with the level it leaves the
// track at and its score.
struct AnsweredLesson {
  std::string lesson_id;
  std::string day;  // YYYY-MM-DD
  int level_after = 1;
  int correct = 0;
  int total = 0;
};

// Counts the lesson: level, top level, questions and right answers, and
// the streak of consecutive study days. The lesson becomes the track's last
// answered one.
void count_answered_lesson(storage::Connection& connection, const Track& track,
                           const AnsweredLesson& answered);

// The last lesson answered in the track, when there is one.
std::optional<std::string> last_answered_lesson(storage::Connection& connection,
                                                std::string_view track_id);

// A disputed question leaves the track's counts of questions (and of right
// answers when it was answered right); the level moves only when given.
void count_disputed_question(storage::Connection& connection, std::string_view track_id,
                             bool was_right, std::optional<int> level_after);

}  // namespace tevra::study
