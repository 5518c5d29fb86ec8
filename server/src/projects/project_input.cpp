/*
 * Reads the app's JSON bodies for projects, tasks, card links and goals into plain structs. Each
 * reader first checks the body's shape against a field table. The readers that gather problems
 * collect every value problem into one issue list and call board::raise_if_any only after all
 * fields are read, so one answer reports them all. Text is trimmed before its length is counted in
 * UTF-8 characters. Task fields go through the board's own card readers, so a task obeys the same
 * rules as a card.
 */
#include "projects/project_input.hpp"

#include <algorithm>
#include <array>

#include "board/card_input.hpp"
#include "common/text.hpp"
#include "http/json_fields.hpp"
#include "projects/texts.hpp"

namespace tevra::projects {

namespace {

using http::Field;
using http::JsonKind;

// These limits are quoted in the messages in texts.hpp, so a change here needs the matching text
// changed too.
constexpr std::size_t kMaxNameLength = 200;
constexpr std::size_t kMaxDescriptionLength = 5000;
constexpr std::size_t kMaxGoalTitleLength = 200;
constexpr std::size_t kMaxTaskLabels = 20;
// About two years of uninterrupted focus: far beyond any real goal, and far
// below where sums of minutes could overflow.
constexpr std::int64_t kMaxTargetMinutes = 1'000'000;

constexpr std::array kProjectFields{
    Field{"name", JsonKind::text, false},
    Field{"description", JsonKind::text, false},
};

constexpr std::array kTaskFields{
    Field{"title", JsonKind::text},          Field{"difficulty", JsonKind::integer},
    Field{"desc", JsonKind::text, false},    Field{"due", JsonKind::text, false},
    Field{"labels", JsonKind::list, false},
};

constexpr std::array kLinkFields{Field{"card_id", JsonKind::text}};

constexpr std::array kGoalFields{
    Field{"title", JsonKind::text},
    Field{"target_minutes", JsonKind::integer},
};

// The trimmed text, or a problem when it is blank or longer than max_length.
std::string read_filled_text(const nlohmann::json& value, std::string_view member,
                             std::size_t max_length, std::string_view missing,
                             std::string_view too_long, board::Issues& issues) {
  // Trimming first makes an all-space value count as blank. The text is returned even when
  // flagged, so reading can go on and gather the remaining problems.
  std::string text(common::trim(value.get<std::string>()));
  if (text.empty()) {
    issues.push_back(http::value_issue(member, missing));
  } else if (common::utf8_length(text) > max_length) {
    issues.push_back(http::value_issue(member, too_long));
  }
  return text;
}

std::optional<std::string> read_description(const nlohmann::json& body, board::Issues& issues) {
  // An absent description yields nullopt. A sent empty or all-space one yields empty text, because
  // only its length is checked.
  if (!body.contains("description")) return std::nullopt;
  std::string text(common::trim(body["description"].get<std::string>()));
  if (common::utf8_length(text) > kMaxDescriptionLength) {
    issues.push_back(http::value_issue("description", texts::kDescriptionTooLong));
  }
  return text;
}

ProjectFields read_project_fields(const nlohmann::json& body, board::Issues& issues) {
  http::require_shape(body, kProjectFields);
  ProjectFields fields;
  // The name is read only when sent, so a change may leave it out; read_new_project adds its own
  // problem when it is absent.
  if (body.contains("name")) {
    fields.name = read_filled_text(body["name"], "name", kMaxNameLength, texts::kNameMissing,
                                   texts::kNameTooLong, issues);
  }
  fields.description = read_description(body, issues);
  return fields;
}

std::vector<std::string> read_labels(const nlohmann::json& value, board::Issues& issues) {
  std::vector<std::string> labels;
  // Too many labels stops here without looking at any item, so no per-item problems are piled on
  // top.
  if (value.size() > kMaxTaskLabels) {
    issues.push_back(http::value_issue("labels", texts::kTooManyLabels));
    return labels;
  }
  for (const auto& item : value) {
    if (!item.is_string()) {
      issues.push_back(http::value_issue("labels", texts::kLabelNotText));
      continue;
    }
    std::string name(common::trim(item.get<std::string>()));
    // Labels that are blank after trimming are dropped without a problem.
    if (name.empty()) continue;
    board::read_label_name(name, "labels", issues);
    // Board labels match without regard to ASCII case, so repeats are told the same way.
    bool repeated = std::any_of(labels.begin(), labels.end(), [&](const std::string& kept) {
      return common::ascii_lower(kept) == common::ascii_lower(name);
    });
    // The first spelling seen is kept: ["Work", "WORK"] keeps only "Work".
    if (!repeated) labels.push_back(std::move(name));
  }
  return labels;
}

}  // namespace

ProjectFields read_new_project(const nlohmann::json& body) {
  board::Issues issues;
  ProjectFields fields = read_project_fields(body, issues);
  // Only when nothing else was found: a name that was sent but blank is already flagged by
  // read_filled_text, so it is not reported twice.
  if (!fields.name && issues.empty()) {
    issues.push_back(http::value_issue("name", texts::kNameMissing));
  }
  board::raise_if_any(issues);
  return fields;
}

ProjectFields read_project_change(const nlohmann::json& body) {
  board::Issues issues;
  ProjectFields fields = read_project_fields(body, issues);
  // An empty object lands here, and its problem is filed under name.
  if (!fields.name && !fields.description && issues.empty()) {
    issues.push_back(http::value_issue("name", texts::kNothingToChange));
  }
  board::raise_if_any(issues);
  return fields;
}

NewTask read_new_task(const nlohmann::json& sent) {
  // The app sends a null deadline when none was chosen.
  nlohmann::json body = sent;
  // The body is copied so the null due can be erased, and the shape check then sees no due at all
  // instead of a null.
  if (body.is_object() && body.contains("due") && body["due"].is_null()) body.erase("due");
  http::require_shape(body, kTaskFields);
  board::Issues issues;
  // Every new task's card gets board::kToDo as its third field. desc stays empty and labels stay
  // empty unless they are sent.
  NewTask task{{board::read_title(body["title"], "title", issues),
                board::read_difficulty(body["difficulty"], "difficulty", issues),
                std::string(board::kToDo)},
               "",
               {}};
  if (body.contains("desc")) task.desc = board::read_desc(body["desc"], "desc", issues);
  if (body.contains("due")) {
    task.card.due = board::read_due(body["due"], "due", issues);
  }
  if (body.contains("labels")) task.labels = read_labels(body["labels"], issues);
  board::raise_if_any(issues);
  return task;
}

std::string read_card_link(const nlohmann::json& body) {
  http::require_shape(body, kLinkFields);
  return body["card_id"].get<std::string>();
}

NewGoal read_new_goal(const nlohmann::json& body) {
  http::require_shape(body, kGoalFields);
  board::Issues issues;
  NewGoal goal{read_filled_text(body["title"], "title", kMaxGoalTitleLength,
                                texts::kGoalTitleMissing, texts::kGoalTitleTooLong, issues),
               0};
  const auto& target = body["target_minutes"];
  // Unsigned and signed JSON numbers are compared in their own types, so a value beyond the int64
  // range is refused instead of wrapping when read as int64.
  bool in_range = target.is_number_unsigned()
                      ? target.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxTargetMinutes)
                      : target.get<std::int64_t>() <= kMaxTargetMinutes;
  // Zero and negative values fail here. The short-circuit reads the value as int64 only after it
  // is known to fit: 1 and 1,000,000 pass, while 0 and 1,000,001 fail.
  if (!in_range || target.get<std::int64_t>() < 1) {
    issues.push_back(http::value_issue("target_minutes", texts::kTargetRange));
  } else {
    goal.target_minutes = target.get<std::int64_t>();
  }
  board::raise_if_any(issues);
  return goal;
}

}  // namespace tevra::projects
