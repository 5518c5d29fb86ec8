/*
 * Readers for single card members, each taking one JSON value. Titles, label names and deadlines
 * are trimmed. Each reader adds at most one issue and returns the value even when it is bad, so
 * the caller can keep checking and report everything at once. raise_if_any turns the gathered
 * issues into one error.
 */
#include "board/card_input.hpp"

#include "board/cards.hpp"
#include "board/due_date.hpp"
#include "board/texts.hpp"
#include "common/text.hpp"
#include "game/rules.hpp"
#include "http/json_fields.hpp"

namespace tevra::board {

std::string read_title(const nlohmann::json& value, std::string_view member, Issues& issues) {
  std::string title(common::trim(value.get<std::string>()));
  // Empty after trimming and too long are exclusive, so a title gets one issue; length is measured
  // with common::utf8_length, not in bytes.
  if (title.empty()) {
    issues.push_back(http::value_issue(member, texts::kTitleMissing));
  } else if (common::utf8_length(title) > kMaxTitleLength) {
    issues.push_back(http::value_issue(member, texts::kTitleTooLong));
  }
  return title;
}

int read_difficulty(const nlohmann::json& value, std::string_view member, Issues& issues) {
  auto raw = value.get<std::int64_t>();
  // Values outside 1..21 become 0 before the int cast, so a huge number cannot overflow it;
  // game::is_difficulty then judges the result.
  int difficulty = raw > 0 && raw <= 21 ? static_cast<int>(raw) : 0;
  if (!game::is_difficulty(difficulty)) {
    issues.push_back(http::value_issue(member, texts::kBadDifficulty));
  }
  return difficulty;
}

std::string read_list(const nlohmann::json& value, std::string_view member, Issues& issues) {
  std::string list = value.get<std::string>();
  if (!is_list(list)) issues.push_back(http::value_issue(member, texts::kBadList));
  return list;
}

std::string read_new_card_list(const nlohmann::json& value, std::string_view member,
                              Issues& issues) {
  std::string list = value.get<std::string>();
  // Checked against kToDo and kDoing only, not is_list.
  if (list != kToDo && list != kDoing) {
    issues.push_back(http::value_issue(member, texts::kBadNewCardList));
  }
  return list;
}

std::string read_desc(const nlohmann::json& value, std::string_view member, Issues& issues) {
  std::string desc = value.get<std::string>();
  if (common::utf8_length(desc) > kMaxDescLength) {
    issues.push_back(http::value_issue(member, texts::kDescTooLong));
  }
  return desc;
}

std::string read_label_name(const nlohmann::json& value, std::string_view member,
                            Issues& issues) {
  std::string name(common::trim(value.get<std::string>()));
  if (name.empty()) {
    issues.push_back(http::value_issue(member, texts::kLabelNameMissing));
  } else if (common::utf8_length(name) > kMaxLabelNameLength) {
    issues.push_back(http::value_issue(member, texts::kLabelNameTooLong));
  }
  return name;
}

std::string read_due(const nlohmann::json& value, std::string_view member, Issues& issues) {
  auto due = parse_due(common::trim(value.get<std::string>()));
  if (!due) {
    issues.push_back(http::value_issue(member, texts::kBadDue));
    // An unparsable deadline returns an empty string beside its issue.
    return {};
  }
  return *due;
}

void require_true(const nlohmann::json& value, std::string_view member, std::string_view message,
                  Issues& issues) {
  if (!value.get<bool>()) issues.push_back(http::value_issue(member, message));
}

void raise_if_any(const Issues& issues) {
  if (!issues.empty()) throw http::ApiError::invalid(issues);
}

}  // namespace tevra::board
