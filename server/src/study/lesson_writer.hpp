#pragma once
// The local engine's lesson: written only from the track and its
// best-matching passages, with no model, the same for the same material and
// date. Headed sections of key sentences with their source and page, a
// figure when the material carries a function or a table of numbers, and
// fill-in questions whose right option comes from the passages and whose
// distractors are other concepts of the track. Without passages it writes
// from the track's title and topic and says so.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "study/source_passages.hpp"

namespace tevra::study {

struct LessonBrief {
  std::string track_title;
  std::string topic;
  std::string guidance;
  std::string focus;  // where the latest extension asked to go next
  int level = 1;
  int question_count = 4;
  std::string date;                         // YYYY-MM-DD
  std::vector<std::string> track_concepts;  // names the track already has
  std::vector<SourcePassage> passages;      // best match first
};

// The brief as a model reads it.
nlohmann::json brief_json(const LessonBrief& brief);

// A lesson in the stored shape (see lesson_schema.hpp).
nlohmann::json write_local_lesson(const LessonBrief& brief);

}  // namespace tevra::study
