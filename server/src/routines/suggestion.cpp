/*
 * Converts suggestions to JSON and reads them back from request bodies. Reader walks one
 * suggestion object and appends each problem with its location, such as body.title or
 * body.previous_suggestions.2.custom_days. Reading continues past problems, so every issue in the
 * suggestion is reported together. read_suggestion yields a value only when it added no issue.
 * read_suggestions applies it to each element of an array.
 */
#include "routines/suggestion.hpp"

#include <algorithm>

#include "common/text.hpp"
#include "game/rules.hpp"
#include "routines/recurrence.hpp"
#include "routines/texts.hpp"

namespace tevra::routines {

namespace {

constexpr std::size_t kMaxTitle = 200;
constexpr std::size_t kMaxText = 2000;
constexpr std::size_t kMaxLabels = 10;
constexpr std::size_t kMaxLabel = 40;
constexpr int kMaxRewardPerDay = 500;

struct Reader {
  const nlohmann::json& value;
  // The location of the object being read. Each problem's location is this path with the member
  // name appended.
  std::vector<nlohmann::json> where;
  std::vector<http::ValidationIssue>& issues;

  void problem(std::string_view member, std::string_view message) {
    auto loc = where;
    loc.emplace_back(std::string(member));
    issues.push_back({std::move(loc), std::string(message), "value_error"});
  }

  std::string text(std::string_view member, std::size_t max, bool required) {
    auto found = value.find(member);
    // A missing or null member is empty, and it is an issue only when required. A non-string
    // member is an issue whether required or not.
    if (found == value.end() || found->is_null()) {
      if (required) problem(member, texts::kTitleRequired);
      return {};
    }
    if (!found->is_string()) {
      problem(member, texts::kTextTooLong);
      return {};
    }
    std::string text(common::trim(found->get<std::string>()));
    if (required && text.empty()) problem(member, texts::kTitleRequired);
    if (common::utf8_length(text) > max) problem(member, texts::kTextTooLong);
    return text;
  }

  std::optional<int> integer(std::string_view member) {
    auto found = value.find(member);
    if (found == value.end() || found->is_null()) return std::nullopt;
    // Any non-integer, or any number outside -1 to 100000, comes back as -1. For duration and
    // reward, -1 falls below the lower bound and is reported there. Absence stays nullopt.
    if (!found->is_number_integer()) return -1;
    auto number = found->get<std::int64_t>();
    return number < -1 || number > 100000 ? -1 : static_cast<int>(number);
  }
};

}  // namespace

nlohmann::json suggestion_json(const Suggestion& suggestion) {
  return {{"title", suggestion.title},
          {"description", suggestion.description},
          {"recurrence", suggestion.recurrence},
          {"custom_days", suggestion.custom_days},
          {"objective_per_day", suggestion.objective_per_day},
          {"card_difficulty", suggestion.card_difficulty},
          {"card_name_template", suggestion.card_name_template},
          {"card_labels", suggestion.card_labels},
          {"duration_days", suggestion.duration_days},
          {"reward_exp_per_day", suggestion.reward_exp_per_day}};
}

nlohmann::json suggestions_json(const std::vector<Suggestion>& suggestions) {
  nlohmann::json list = nlohmann::json::array();
  for (const Suggestion& suggestion : suggestions) list.push_back(suggestion_json(suggestion));
  return list;
}

std::optional<Suggestion> read_suggestion(const nlohmann::json& value,
                                          std::vector<nlohmann::json> where,
                                          std::vector<http::ValidationIssue>& issues) {
  // The issue count on entry lets the function tell whether this suggestion added problems, even
  // when the list already holds issues from other entries.
  std::size_t before = issues.size();
  if (!value.is_object()) {
    issues.push_back({std::move(where), "Sugestão inválida.", "value_error"});
    return std::nullopt;
  }
  Reader read{value, std::move(where), issues};
  Suggestion suggestion;
  suggestion.title = read.text("title", kMaxTitle, true);
  suggestion.description = read.text("description", kMaxText, false);
  suggestion.objective_per_day = read.text("objective_per_day", kMaxText, false);
  suggestion.card_name_template = read.text("card_name_template", kMaxTitle, false);

  // A missing recurrence defaults to DAILY. A present value that is not a string, null included,
  // becomes an empty string, which then goes through the same is_recurrence check.
  suggestion.recurrence = value.value("recurrence", nlohmann::json("DAILY")).is_string()
                              ? value.value("recurrence", std::string("DAILY"))
                              : std::string();
  if (!is_recurrence(suggestion.recurrence)) read.problem("recurrence", texts::kUnknownRecurrence);

  auto days = value.find("custom_days");
  if (days != value.end() && !days->is_null()) {
    if (!days->is_array() || days->size() > 7) {
      read.problem("custom_days", texts::kCustomDayRange);
    } else {
      // Days are kept unique and sorted, so [3, 1, 3] becomes [1, 3]. The first element that is
      // not an integer from 0 to 6 adds one issue and stops the loop.
      for (const auto& day : *days) {
        if (!day.is_number_integer() || day.get<std::int64_t>() < 0 || day.get<std::int64_t>() > 6) {
          read.problem("custom_days", texts::kCustomDayRange);
          break;
        }
        int weekday = day.get<int>();
        if (std::find(suggestion.custom_days.begin(), suggestion.custom_days.end(), weekday) ==
            suggestion.custom_days.end()) {
          suggestion.custom_days.push_back(weekday);
        }
      }
      std::sort(suggestion.custom_days.begin(), suggestion.custom_days.end());
    }
  }
  // The "days required" issue is added only when nothing else in this suggestion has been reported
  // yet, so a bad custom_days value is not reported twice.
  if (suggestion.recurrence == "CUSTOM" && suggestion.custom_days.empty() &&
      issues.size() == before) {
    read.problem("custom_days", texts::kCustomDaysRequired);
  }
  // Days only matter for CUSTOM, so any other recurrence drops the ones given.
  if (suggestion.recurrence != "CUSTOM") suggestion.custom_days.clear();

  if (auto difficulty = read.integer("card_difficulty")) {
    if (!game::is_difficulty(*difficulty)) read.problem("card_difficulty", texts::kBadDifficulty);
    // The value is stored even when it is rejected, but any issue makes the function return
    // nullopt.
    suggestion.card_difficulty = *difficulty;
  }
  auto duration = read.integer("duration_days");
  if (!duration || *duration < 1 || *duration > kMaxDurationDays) {
    read.problem("duration_days", texts::kDurationRange);
  } else {
    suggestion.duration_days = *duration;
  }
  // The difficulty is read first, so a missing reward defaults to five times the given difficulty.
  // For example, difficulty 3 gives 15 points per day.
  if (auto reward = read.integer("reward_exp_per_day")) {
    if (*reward < 0 || *reward > kMaxRewardPerDay) read.problem("reward_exp_per_day", texts::kBadReward);
    suggestion.reward_exp_per_day = *reward;
  } else {
    suggestion.reward_exp_per_day = 5 * suggestion.card_difficulty;
  }

  auto labels = value.find("card_labels");
  if (labels != value.end() && !labels->is_null()) {
    if (!labels->is_array() || labels->size() > kMaxLabels) {
      read.problem("card_labels", texts::kBadLabels);
    } else {
      // Each label must be a string of at most kMaxLabel code points. The first bad one adds a
      // single issue and stops the loop.
      for (const auto& label : *labels) {
        if (!label.is_string() || common::utf8_length(label.get<std::string>()) > kMaxLabel) {
          read.problem("card_labels", texts::kBadLabels);
          break;
        }
        suggestion.card_labels.push_back(label.get<std::string>());
      }
    }
  }
  if (issues.size() != before) return std::nullopt;
  return suggestion;
}

std::vector<Suggestion> read_suggestions(const nlohmann::json& value,
                                         std::vector<nlohmann::json> where,
                                         std::vector<http::ValidationIssue>& issues) {
  std::vector<Suggestion> list;
  // A value that is not an array, or has more than kMaxSuggestions entries, gets one issue at the
  // array's own location, and no entry is read.
  if (!value.is_array() || value.size() > kMaxSuggestions) {
    issues.push_back({std::move(where), std::string(texts::kTooManySuggestions), "value_error"});
    return list;
  }
  for (std::size_t index = 0; index < value.size(); ++index) {
    auto at = where;
    at.emplace_back(index);
    // Each entry's location is the array's path plus its index. Only entries that read without
    // issues are kept, but the issues of the others stay in the list.
    if (auto suggestion = read_suggestion(value[index], std::move(at), issues)) {
      list.push_back(*std::move(suggestion));
    }
  }
  return list;
}

}  // namespace tevra::routines
