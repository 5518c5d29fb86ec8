#pragma once
// Value rules for what the app sends about tracks. Each reader checks the
// body's shape, gathers every problem and answers 422 listing them all.

#include <string>

#include <nlohmann/json.hpp>

#include "study/tracks.hpp"

namespace tevra::study {

inline constexpr std::size_t kMaxTitleLength = 200;
inline constexpr std::size_t kMaxLongTextLength = 4000;
inline constexpr int kDefaultQuestionsPerLesson = 4;
inline constexpr int kMaxQuestionsPerLesson = 10;

struct ExtensionInput {
  std::string feedback;
  std::string instructions;
};

NewTrack read_new_track(const nlohmann::json& body);
TrackEdit read_track_edit(const nlohmann::json& body);
ExtensionInput read_extension(const nlohmann::json& body);

}  // namespace tevra::study
