/*
 * Turns the JSON bodies of the routines and wishes routes into typed requests. Each reader gathers
 * every field problem into one list of issues and then throws them together as a single 422. A
 * body that is not an object, or that fails require_shape, stops earlier. Text fields are trimmed,
 * and their length is counted with common::utf8_length. Suggestion bodies are delegated to the
 * suggestion readers.
 */
#include "routines/routine_input.hpp"

#include <array>

#include "common/text.hpp"
#include "http/json_fields.hpp"
#include "routines/texts.hpp"
#include "routines/time_zones.hpp"

namespace tevra::routines {

namespace {

constexpr std::size_t kMaxGoal = 500;
constexpr std::size_t kMaxContext = 2000;
constexpr std::size_t kMaxFeedback = 1000;
constexpr std::size_t kMaxWishTitle = 200;
constexpr std::size_t kMaxTimeZoneName = 64;

// Yields the trimmed text, or an empty string when the member is missing or not a string. Wrong
// kinds are reported separately by check_text_kinds, so an empty result alone does not mean the
// member was absent.
std::string text_member(const nlohmann::json& body, std::string_view member) {
  auto found = body.find(member);
  if (found == body.end() || !found->is_string()) return {};
  return std::string(common::trim(found->get<std::string>()));
}

void check_length(std::vector<http::ValidationIssue>& issues, std::string_view member,
                  const std::string& text, std::size_t max, std::string_view message) {
  if (common::utf8_length(text) > max) issues.push_back(http::value_issue(member, message));
}

// A member that is missing or null is accepted here. Any other non-string kind adds an issue for
// that member.
void check_text_kinds(const nlohmann::json& body, std::vector<http::ValidationIssue>& issues,
                      std::initializer_list<std::string_view> members) {
  for (std::string_view member : members) {
    auto found = body.find(member);
    if (found != body.end() && !found->is_null() && !found->is_string()) {
      issues.push_back(http::value_issue(member, texts::kTextTooLong));
    }
  }
}

GoalRequest goal_part(const nlohmann::json& body, bool goal_required,
                      std::vector<http::ValidationIssue>& issues) {
  // A non-object body is thrown at once, since every later lookup by member name assumes an
  // object.
  if (!body.is_object()) throw http::ApiError::invalid({{{"body"}, "Corpo inválido.", "type_error"}});
  check_text_kinds(body, issues, {"goal", "context"});
  // The duration starts at 0 and is replaced only when the duration_days check below passes.
  GoalRequest request{text_member(body, "goal"), text_member(body, "context"), 0};
  if (goal_required && request.goal.empty()) {
    issues.push_back(http::value_issue("goal", texts::kGoalRequired));
  }
  check_length(issues, "goal", request.goal, kMaxGoal, texts::kGoalTooLong);
  check_length(issues, "context", request.context, kMaxContext, texts::kContextTooLong);
  auto duration = body.find("duration_days");
  // The value is compared as a 64-bit integer before being narrowed to int, so a huge number is
  // reported rather than wrapped. Missing, non-integer, below 1 or above kMaxDurationDays all give
  // the same issue.
  if (duration == body.end() || !duration->is_number_integer() ||
      duration->get<std::int64_t>() < 1 || duration->get<std::int64_t>() > kMaxDurationDays) {
    issues.push_back(http::value_issue("duration_days", texts::kDurationRange));
  } else {
    request.duration_days = duration->get<int>();
  }
  return request;
}

// Throws only if at least one issue was gathered, so every reader reports all its problems at
// once.
void raise(const std::vector<http::ValidationIssue>& issues) {
  if (!issues.empty()) throw http::ApiError::invalid(issues);
}

std::optional<std::string> id_member(const nlohmann::json& body, std::string_view member) {
  auto found = body.find(member);
  if (found == body.end() || found->is_null()) return std::nullopt;
  // A string id is used as it is. Any other non-null value becomes its JSON text, so the number 42
  // is compared as "42".
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

GoalRequest read_goal_request(const nlohmann::json& body) {
  std::vector<http::ValidationIssue> issues;
  GoalRequest request = goal_part(body, true, issues);
  raise(issues);
  return request;
}

RefineRequest read_refine_request(const nlohmann::json& body) {
  std::vector<http::ValidationIssue> issues;
  // For refinement, the goal may be empty and the feedback is required instead.
  RefineRequest request{goal_part(body, false, issues), {}, {}};
  check_text_kinds(body, issues, {"feedback"});
  request.feedback = text_member(body, "feedback");
  if (request.feedback.empty()) issues.push_back(http::value_issue("feedback", texts::kFeedbackRequired));
  check_length(issues, "feedback", request.feedback, kMaxFeedback, texts::kFeedbackTooLong);
  auto previous = body.find("previous_suggestions");
  // previous_suggestions is optional. Each entry is read with its location prefixed by
  // body.previous_suggestions, so a bad entry is reported with its index.
  if (previous != body.end() && !previous->is_null()) {
    request.previous = read_suggestions(*previous, {"body", "previous_suggestions"}, issues);
  }
  raise(issues);
  return request;
}

Approval read_approval(const nlohmann::json& body) {
  std::vector<http::ValidationIssue> issues;
  auto suggestion = read_suggestion(body, {"body"}, issues);
  raise(issues);
  // read_suggestion returns nullopt only after adding an issue, and raise has just thrown if any
  // issue exists. The optional therefore holds a value here.
  return {*std::move(suggestion), id_member(body, "user_id"), id_member(body, "wish_id")};
}

WishInput read_wish(const nlohmann::json& body) {
  if (!body.is_object()) throw http::ApiError::invalid({{{"body"}, "Corpo inválido.", "type_error"}});
  std::vector<http::ValidationIssue> issues;
  check_text_kinds(body, issues, {"title", "description"});
  WishInput wish{text_member(body, "title"), text_member(body, "description")};
  if (wish.title.empty()) issues.push_back(http::value_issue("title", texts::kTitleRequired));
  check_length(issues, "title", wish.title, kMaxWishTitle, texts::kTitleTooLong);
  check_length(issues, "description", wish.description, kMaxContext, texts::kContextTooLong);
  raise(issues);
  return wish;
}

std::string read_status(const nlohmann::json& body, bool (*allowed)(std::string_view)) {
  static constexpr std::array kFields{http::Field{"status", http::JsonKind::text}};
  // require_shape ensures that status is present as text before get is called.
  http::require_shape(body, kFields);
  std::string status = body["status"].get<std::string>();
  if (!allowed(status)) throw http::ApiError::invalid({http::value_issue("status", texts::kUnknownStatus)});
  return status;
}

TimeZoneInput read_time_zone(const nlohmann::json& body) {
  static constexpr std::array kFields{http::Field{"time_zone", http::JsonKind::text},
                                      http::Field{"utc_offset_minutes", http::JsonKind::integer}};
  http::require_shape(body, kFields);
  std::vector<http::ValidationIssue> issues;
  std::string name = body["time_zone"].get<std::string>();
  // The name is limited in bytes, not code points, and must not be empty.
  if (name.empty() || name.size() > kMaxTimeZoneName) {
    issues.push_back(http::value_issue("time_zone", texts::kBadTimeZone));
  }
  auto offset = body["utc_offset_minutes"].get<std::int64_t>();
  // The offset is range-checked as a 64-bit integer before the cast, so the narrowed int always
  // lies within plus or minus kMaxUtcOffsetMinutes.
  if (offset < -kMaxUtcOffsetMinutes || offset > kMaxUtcOffsetMinutes) {
    issues.push_back(http::value_issue("utc_offset_minutes", texts::kBadOffset));
  }
  raise(issues);
  return {name, static_cast<int>(offset)};
}

}  // namespace tevra::routines
