/*
 * Turns JSON request bodies for creating, editing and extending a study track into checked values.
 * Each public reader first passes the body and its field table to http::require_shape, then runs
 * value checks that push problems into a shared Issues list instead of throwing. raise_if_any
 * throws them all together at the end, so one reply carries every bad value. Text is trimmed
 * before it is checked and stored, and its length is counted with common::utf8_length.
 */
#include "study/track_input.hpp"

#include <array>
#include <vector>

#include "common/text.hpp"
#include "http/api_error.hpp"
#include "http/json_fields.hpp"
#include "study/levels.hpp"
#include "study/texts.hpp"

namespace tevra::study {

namespace {

using http::Field;
using http::JsonKind;
using Issues = std::vector<http::ValidationIssue>;

// Title is the only member here without the trailing false, and read_new_track reads it without a
// contains check; the other members are read only when present.
constexpr std::array kCreateFields{
    Field{"title", JsonKind::text},
    Field{"topic", JsonKind::text, false},
    Field{"guidance", JsonKind::text, false},
    Field{"level", JsonKind::integer, false},
    Field{"questions_per_lesson", JsonKind::integer, false},
};

// Every member here is optional, so a body with none of them yields a TrackEdit with nothing set.
constexpr std::array kEditFields{
    Field{"title", JsonKind::text, false},
    Field{"topic", JsonKind::text, false},
    Field{"guidance", JsonKind::text, false},
    Field{"status", JsonKind::text, false},
};

constexpr std::array kExtendFields{
    Field{"feedback", JsonKind::text, false},
    Field{"instructions", JsonKind::text, false},
};

// A title is refused, not cut, when too long: a cut title would store
// something the user never wrote.
std::string read_title(const nlohmann::json& value, Issues& issues) {
  // Trimming comes before both checks, so a title of only spaces counts as missing, and the limit
  // is in characters as utf8_length counts them. The trimmed title is returned even when it
  // failed, because the recorded issue makes the caller throw anyway.
  std::string title(common::trim(value.get<std::string>()));
  if (title.empty()) {
    issues.push_back(http::value_issue("title", texts::kTitleMissing));
  } else if (common::utf8_length(title) > kMaxTitleLength) {
    issues.push_back(http::value_issue("title", texts::kTitleTooLong));
  }
  return title;
}

std::string read_long_text(const nlohmann::json& body, std::string_view member,
                           std::string_view too_long, Issues& issues) {
  // An absent member reads as empty text; the edit reader tells absent from present by checking
  // contains itself.
  if (!body.contains(member)) return {};
  std::string text(common::trim(body[member].get<std::string>()));
  if (common::utf8_length(text) > kMaxLongTextLength) {
    issues.push_back(http::value_issue(member, too_long));
  }
  return text;
}

int read_bounded(const nlohmann::json& body, std::string_view member, int fallback, int low,
                 int high, std::string_view message, Issues& issues) {
  if (!body.contains(member)) return fallback;
  // Read as 64-bit so a number beyond int's range is still compared with the bounds before the
  // cast below. A value out of range is reported and replaced by fallback: questions_per_lesson of
  // 11 lies outside 1 to 10 and records an issue, and an absent one becomes 4.
  auto value = body[member].get<std::int64_t>();
  if (value < low || value > high) {
    issues.push_back(http::value_issue(member, message));
    return fallback;
  }
  return static_cast<int>(value);
}

void raise_if_any(const Issues& issues) {
  if (!issues.empty()) throw http::ApiError::invalid(issues);
}

}  // namespace

NewTrack read_new_track(const nlohmann::json& body) {
  http::require_shape(body, kCreateFields);
  Issues issues;
  NewTrack track;
  track.title = read_title(body["title"], issues);
  track.topic = read_long_text(body, "topic", texts::kTopicTooLong, issues);
  track.guidance = read_long_text(body, "guidance", texts::kGuidanceTooLong, issues);
  track.level = read_bounded(body, "level", kMinLevel, kMinLevel, kMaxLevel, texts::kBadLevel,
                             issues);
  track.questions_per_lesson =
      read_bounded(body, "questions_per_lesson", kDefaultQuestionsPerLesson, 1,
                   kMaxQuestionsPerLesson, texts::kBadQuestionCount, issues);
  raise_if_any(issues);
  return track;
}

TrackEdit read_track_edit(const nlohmann::json& body) {
  http::require_shape(body, kEditFields);
  Issues issues;
  TrackEdit edit;
  if (body.contains("title")) edit.title = read_title(body["title"], issues);
  if (body.contains("topic")) {
    edit.topic = read_long_text(body, "topic", texts::kTopicTooLong, issues);
  }
  if (body.contains("guidance")) {
    edit.guidance = read_long_text(body, "guidance", texts::kGuidanceTooLong, issues);
  }
  if (body.contains("status")) {
    std::string status = body["status"].get<std::string>();
    // Only ACTIVE and PAUSED pass here; abandoning goes through abandon_track instead.
    if (status != kActive && status != kPaused) {
      issues.push_back(http::value_issue("status", texts::kBadStatus));
    }
    edit.status = std::move(status);
  }
  raise_if_any(issues);
  return edit;
}

ExtensionInput read_extension(const nlohmann::json& body) {
  http::require_shape(body, kExtendFields);
  Issues issues;
  ExtensionInput input{
      read_long_text(body, "feedback", texts::kExtensionTooLong, issues),
      read_long_text(body, "instructions", texts::kExtensionTooLong, issues)};
  // The empty check runs only when nothing else failed, so a too-long text is not also reported as
  // empty. At least one of the two trimmed texts must be non-empty, and this issue is filed under
  // feedback.
  if (issues.empty() && input.feedback.empty() && input.instructions.empty()) {
    issues.push_back(http::value_issue("feedback", texts::kExtensionEmpty));
  }
  raise_if_any(issues);
  return input;
}

}  // namespace tevra::study
