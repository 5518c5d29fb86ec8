#pragma once
// Shape checks for JSON request bodies: which members a route accepts and of
// what kind. Value rules (an e-mail's form, a minimum length) stay with the
// route that owns them.

#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "http/api_error.hpp"

namespace tevra::http {

enum class JsonKind { text, boolean, integer, object, list };

struct Field {
  std::string_view name;
  JsonKind kind;
  bool required = true;
};

// Every problem of shape: the body not an object, a required member missing,
// a member of the wrong kind, a member the route does not know, a member whose
// text (at any depth, keys included) holds a NUL character, which storage and
// the screens would cut short or show as nothing.
std::vector<ValidationIssue> shape_issues(const nlohmann::json& body,
                                          std::span<const Field> fields);

// A problem with a member's value (its shape was right), for the user.
ValidationIssue value_issue(std::string_view member, std::string_view message);

// Throws ApiError 422 listing every shape problem, if there is one.
void require_shape(const nlohmann::json& body, std::span<const Field> fields);

}  // namespace tevra::http
