#pragma once
// The spoken script of a lesson: its Markdown cut into chapters at the
// headings, with the page's marks taken out and formulas read in words.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tevra::narration {

// Chapters longer than this are cut into numbered parts, so no single audio
// file runs on for an hour.
inline constexpr std::size_t kMaxChapterCharacters = 6000;

struct Chapter {
  std::string title;
  std::string text;
};

std::vector<Chapter> lesson_script(std::string_view lesson_title, std::string_view content_md);

// The text cut into pieces of at most max_bytes, at sentence ends where it
// can, else at spaces, else anywhere between UTF-8 characters.
std::vector<std::string> split_for_speech(std::string_view text, std::size_t max_bytes);

nlohmann::json chapters_json(const std::vector<Chapter>& chapters);

}  // namespace tevra::narration
