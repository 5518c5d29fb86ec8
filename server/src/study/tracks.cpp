/*
 * Stores study tracks in study_tracks and their extension cycles in study_track_extensions through
 * prepared statements on a storage::Connection. Reads share kTrackColumns and track_from_row, and
 * each Track they return gets its extensions loaded afterwards in id order. Account lookups skip
 * rows whose status is ABANDONED, while edit and extend write first and then reread the row by id
 * alone. Counters change through arithmetic inside UPDATE statements, so the stored value is the
 * base. The streak is the exception: it is computed here from the passed Track.
 */
#include "study/tracks.hpp"

#include <algorithm>

#include "common/dates.hpp"
#include "common/ids.hpp"

namespace tevra::study {

namespace {

// track_from_row reads these by position, so this order and its column indexes must change
// together.
constexpr std::string_view kTrackColumns =
    "id, user_id, title, topic, guidance, status, level, max_level_reached, "
    "questions_per_lesson, lessons_generated, lessons_answered, total_questions, "
    "correct_answers, streak_days, created_at";

Track track_from_row(const storage::Statement& row) {
  Track track;
  track.id = row.column_text(0);
  track.user_id = row.column_text(1);
  track.title = row.column_text(2);
  track.topic = row.column_text(3);
  track.guidance = row.column_text(4);
  track.status = row.column_text(5);
  track.level = static_cast<int>(row.column_int(6));
  track.max_level_reached = static_cast<int>(row.column_int(7));
  track.questions_per_lesson = static_cast<int>(row.column_int(8));
  track.lessons_generated = static_cast<int>(row.column_int(9));
  track.lessons_answered = static_cast<int>(row.column_int(10));
  track.total_questions = static_cast<int>(row.column_int(11));
  track.correct_answers = static_cast<int>(row.column_int(12));
  track.streak_days = static_cast<int>(row.column_int(13));
  track.created_at = row.column_text(14);
  return track;
}

// Clearing first lets the same Track be reloaded without duplicating cycles; rows come back in id
// order, which the Track field documents as oldest first.
void load_extensions(storage::Connection& connection, Track& track) {
  auto query = connection.prepare(
      "SELECT day, level_at, feedback, instructions FROM study_track_extensions "
      "WHERE track_id = ? ORDER BY id");
  query.bind_all(track.id);
  track.extensions.clear();
  while (query.step()) {
    track.extensions.push_back({query.column_text(0), static_cast<int>(query.column_int(1)),
                                query.column_text(2), query.column_text(3)});
  }
}

// Selects by id only, without the account or ABANDONED filters, so the row just written is read
// back whatever its status.
Track require_reload(storage::Connection& connection, const Track& track) {
  auto query = connection.prepare("SELECT " + std::string(kTrackColumns) +
                                  " FROM study_tracks WHERE id = ?");
  query.bind_all(track.id);
  query.step();
  Track fresh = track_from_row(query);
  load_extensions(connection, fresh);
  return fresh;
}

}  // namespace

nlohmann::json track_json(const Track& track) {
  nlohmann::json extensions = nlohmann::json::array();
  // Each cycle's day goes out under the key date.
  for (const Extension& extension : track.extensions) {
    extensions.push_back({{"date", extension.day},
                          {"level_at", extension.level_at},
                          {"feedback", extension.feedback},
                          {"instructions", extension.instructions}});
  }
  // Accuracy is the share of right answers, and 0 when no question was counted: 7 right of 10
  // gives 0.7.
  double accuracy = track.total_questions > 0
                        ? static_cast<double>(track.correct_answers) / track.total_questions
                        : 0.0;
  return {{"id", track.id},
          {"title", track.title},
          {"topic", track.topic},
          {"guidance", track.guidance},
          {"status", track.status},
          {"level", track.level},
          {"max_level_reached", track.max_level_reached},
          {"questions_per_lesson", track.questions_per_lesson},
          {"lessons_generated", track.lessons_generated},
          {"lessons_answered", track.lessons_answered},
          {"total_questions", track.total_questions},
          {"accuracy", accuracy},
          {"streak_days", track.streak_days},
          {"extensions", std::move(extensions)},
          {"created_at", track.created_at}};
}

Track create_track(storage::Connection& connection, std::string_view user_id,
                   const NewTrack& input, std::string_view created_at) {
  Track track;
  track.id = common::random_uuid();
  track.user_id = std::string(user_id);
  track.title = input.title;
  track.topic = input.topic;
  track.guidance = input.guidance;
  // A new track always starts ACTIVE, with its top level equal to its starting level. The returned
  // Track keeps its struct defaults for the counters and extensions, which the INSERT does not
  // set.
  track.status = std::string(kActive);
  track.level = input.level;
  track.max_level_reached = input.level;
  track.questions_per_lesson = input.questions_per_lesson;
  track.created_at = std::string(created_at);
  connection
      .prepare(
          "INSERT INTO study_tracks (id, user_id, title, topic, guidance, status, level, "
          "max_level_reached, questions_per_lesson, created_at) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bind_all(track.id, track.user_id, track.title, track.topic, track.guidance, track.status,
                track.level, track.max_level_reached, track.questions_per_lesson,
                track.created_at)
      .run();
  return track;
}

std::vector<Track> list_tracks(storage::Connection& connection, std::string_view user_id,
                               const std::optional<std::string>& status) {
  std::string sql = "SELECT " + std::string(kTrackColumns) +
                    " FROM study_tracks WHERE user_id = ? AND status <> 'ABANDONED'";
  // The status filter adds a second placeholder, bound at position 2 after the user id at position
  // 1. rowid breaks ties between tracks created at the same moment.
  if (status) sql += " AND status = ?";
  sql += " ORDER BY created_at, rowid";
  auto query = connection.prepare(sql);
  query.bind(1, user_id);
  if (status) query.bind(2, std::string_view(*status));
  std::vector<Track> tracks;
  while (query.step()) tracks.push_back(track_from_row(query));
  // Extensions are fetched only after the list query has stepped to its end, with one query per
  // track.
  for (Track& track : tracks) load_extensions(connection, track);
  return tracks;
}

std::optional<Track> find_track(storage::Connection& connection, std::string_view user_id,
                                std::string_view track_id) {
  auto query = connection.prepare("SELECT " + std::string(kTrackColumns) +
                                  " FROM study_tracks WHERE id = ? AND user_id = ? "
                                  "AND status <> 'ABANDONED'");
  query.bind_all(track_id, user_id);
  // No row means the id is unknown, belongs to another account or is abandoned; the caller sees
  // all three the same way.
  if (!query.step()) return std::nullopt;
  Track track = track_from_row(query);
  load_extensions(connection, track);
  return track;
}

Track edit_track(storage::Connection& connection, const Track& track, const TrackEdit& edit) {
  // Each unset edit field falls back to the passed track's value, so all four columns are always
  // written and the passed Track must be current for the fields not being changed.
  connection
      .prepare("UPDATE study_tracks SET title = ?, topic = ?, guidance = ?, status = ? "
               "WHERE id = ?")
      .bind_all(edit.title.value_or(track.title), edit.topic.value_or(track.topic),
                edit.guidance.value_or(track.guidance), edit.status.value_or(track.status),
                track.id)
      .run();
  return require_reload(connection, track);
}

Track extend_track(storage::Connection& connection, const Track& track, std::string_view day,
                   std::string_view feedback, std::string_view instructions) {
  // level_at records the track's level when the cycle is added; the track's own level is not
  // touched.
  connection
      .prepare(
          "INSERT INTO study_track_extensions (track_id, day, level_at, feedback, instructions) "
          "VALUES (?, ?, ?, ?, ?)")
      .bind_all(track.id, day, track.level, feedback, instructions)
      .run();
  return require_reload(connection, track);
}

void abandon_track(storage::Connection& connection, const Track& track) {
  connection.prepare("UPDATE study_tracks SET status = 'ABANDONED' WHERE id = ?")
      .bind_all(track.id)
      .run();
}

void count_generated_lesson(storage::Connection& connection, std::string_view track_id) {
  connection
      .prepare("UPDATE study_tracks SET lessons_generated = lessons_generated + 1 WHERE id = ?")
      .bind_all(track_id)
      .run();
}

void count_answered_lesson(storage::Connection& connection, const Track& track,
                           const AnsweredLesson& answered) {
  // last_study_day is read from storage, but the streak it extends comes from the passed Track.
  auto last_day = connection.prepare("SELECT last_study_day FROM study_tracks WHERE id = ?");
  last_day.bind_all(track.id);
  std::optional<std::string> previous;
  if (last_day.step() && !last_day.column_is_null(0)) previous = last_day.column_text(0);
  // A second lesson on the same day keeps the streak, at least 1. A lesson the day after the last
  // study day adds one. Any other case, including no earlier study day, starts over at 1. With a
  // streak of 3, last study day D-1 and answered day D, the new streak is 4; had the last day been
  // D-2, it would be 1.
  int streak = 1;
  if (previous == answered.day) {
    streak = std::max(track.streak_days, 1);
  } else if (previous == common::add_days(answered.day, -1)) {
    streak = track.streak_days + 1;
  }
  // MAX keeps max_level_reached from dropping when the level falls; the level itself is
  // overwritten with level_after.
  connection
      .prepare(
          "UPDATE study_tracks SET level = ?, max_level_reached = MAX(max_level_reached, ?), "
          "lessons_answered = lessons_answered + 1, total_questions = total_questions + ?, "
          "correct_answers = correct_answers + ?, streak_days = ?, last_study_day = ?, "
          "last_answered_lesson = ? WHERE id = ?")
      .bind_all(answered.level_after, answered.level_after, answered.total, answered.correct,
                streak, answered.day, answered.lesson_id, track.id)
      .run();
}

std::optional<std::string> last_answered_lesson(storage::Connection& connection,
                                                std::string_view track_id) {
  auto query = connection.prepare("SELECT last_answered_lesson FROM study_tracks WHERE id = ?");
  query.bind_all(track_id);
  // A missing track and a NULL column both give nullopt.
  if (!query.step() || query.column_is_null(0)) return std::nullopt;
  return query.column_text(0);
}

void count_disputed_question(storage::Connection& connection, std::string_view track_id,
                             bool was_right, std::optional<int> level_after) {
  // MAX(..., 0) keeps both counts from going below zero; correct_answers drops by 1 only when
  // was_right is set.
  connection
      .prepare(
          "UPDATE study_tracks SET total_questions = MAX(total_questions - 1, 0), "
          "correct_answers = MAX(correct_answers - ?, 0) WHERE id = ?")
      .bind_all(was_right ? 1 : 0, track_id)
      .run();
  if (!level_after) return;
  connection
      .prepare(
          "UPDATE study_tracks SET level = ?, max_level_reached = MAX(max_level_reached, ?) "
          "WHERE id = ?")
      .bind_all(*level_after, *level_after, track_id)
      .run();
}

}  // namespace tevra::study
