/*
 * Checks the shape of a parsed JSON body against a route's list of fields and builds one
 * validation issue per problem. shape_issues first walks the declared fields (missing, wrong kind,
 * NUL inside), then the body's own members, to report those no field declares. require_shape
 * throws all of them at once as a 422, and value_issue builds issues for checks that routes make
 * themselves.
 */
#include "http/json_fields.hpp"

#include <algorithm>
#include <string>

#include "http/texts.hpp"

namespace tevra::http {

namespace {

bool has_kind(const nlohmann::json& value, JsonKind kind) {
  switch (kind) {
    case JsonKind::text: return value.is_string();
    case JsonKind::boolean: return value.is_boolean();
    // True for signed and unsigned integers but not for floating numbers, so 1.0 is not an
    // integer.
    case JsonKind::integer: return value.is_number_integer();
    case JsonKind::object: return value.is_object();
    case JsonKind::list: return value.is_array();
  }
  // Reached only for a value outside the enum.
  return false;
}

std::string_view wrong_kind_message(JsonKind kind) {
  switch (kind) {
    case JsonKind::text: return texts::kFieldNotText;
    case JsonKind::boolean: return texts::kFieldNotBoolean;
    case JsonKind::integer: return texts::kFieldNotInteger;
    case JsonKind::object: return texts::kFieldNotObject;
    case JsonKind::list: return texts::kFieldNotList;
  }
  return texts::kBadRequest;
}

std::string_view wrong_kind_type(JsonKind kind) {
  switch (kind) {
    case JsonKind::text: return "string_type";
    case JsonKind::boolean: return "bool_type";
    case JsonKind::integer: return "int_type";
    case JsonKind::object: return "dict_type";
    case JsonKind::list: return "list_type";
  }
  return "type_error";
}

// Looks inside arrays and objects at any depth, object keys included; numbers, booleans and null
// never hold a NUL.
bool holds_nul(const nlohmann::json& value) {
  if (value.is_string()) return value.get_ref<const std::string&>().find('\0') != std::string::npos;
  if (value.is_array()) return std::any_of(value.begin(), value.end(), holds_nul);
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      if (key.find('\0') != std::string::npos || holds_nul(member)) return true;
    }
  }
  return false;
}

// The issue's location is ["body", member]; the message text is followed by the member's name and
// a full stop.
ValidationIssue issue(std::string_view member, std::string_view message, std::string_view type) {
  return {{"body", std::string(member)},
          std::string(message) + std::string(member) + ".",
          std::string(type)};
}

}  // namespace

std::vector<ValidationIssue> shape_issues(const nlohmann::json& body,
                                          std::span<const Field> fields) {
  if (!body.is_object()) {
    // A body that is not an object gets this single issue and nothing else is checked.
    return {{{"body"}, std::string(texts::kBodyNotObject), "model_attributes_type"}};
  }
  std::vector<ValidationIssue> issues;
  for (const Field& field : fields) {
    auto member = body.find(field.name);
    if (member == body.end()) {
      if (field.required) issues.push_back(issue(field.name, texts::kFieldRequired, "missing"));
    } else if (!has_kind(*member, field.kind)) {
      issues.push_back(
          issue(field.name, wrong_kind_message(field.kind), wrong_kind_type(field.kind)));
    } else if (holds_nul(*member)) {
      issues.push_back(issue(field.name, texts::kFieldHoldsNul, "string_nul"));
    }
  }
  // Members are visited in the object's key order.
  for (const auto& [name, value] : body.items()) {
    // The cap applies only while unknown members are being added; the issues about declared fields
    // are never cut, and when they already reach the cap, unknown members are not reported.
    if (issues.size() >= kMaxValidationIssues) break;
    bool known = std::any_of(fields.begin(), fields.end(),
                             [&](const Field& field) { return field.name == name; });
    if (!known) issues.push_back(issue(name, texts::kFieldNotAllowed, "extra_forbidden"));
  }
  return issues;
}

// Unlike issue(), the message is used as given, without the member's name appended.
ValidationIssue value_issue(std::string_view member, std::string_view message) {
  return {{"body", std::string(member)}, std::string(message), "value_error"};
}

void require_shape(const nlohmann::json& body, std::span<const Field> fields) {
  auto issues = shape_issues(body, fields);
  if (!issues.empty()) throw ApiError::invalid(issues);
}

}  // namespace tevra::http
