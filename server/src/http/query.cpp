/*
 * Reads query-string parameters: query_text tells an absent parameter from an empty one, and
 * query_int parses one as a whole number within given bounds, throwing a 422 that names the
 * parameter and its range.
 */
#include "http/query.hpp"

#include <charconv>

#include "http/api_error.hpp"
#include "http/texts.hpp"

namespace tevra::http {

int query_int(const httplib::Request& request, std::string_view name, int fallback, int low,
              int high) {
  auto text = query_text(request, name);
  // Only an absent parameter gets the fallback; "?limit=" is present but empty, fails to parse and
  // is refused.
  if (!text) return fallback;
  int value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // from_chars refuses leading spaces, a '+' sign, "12abc" and values outside int; with low 1 and
  // high 100, the message ends with the name and "(1–100).".
  if (error != std::errc() || end != text->data() + text->size() || value < low || value > high) {
    throw ApiError::invalid({{{"query", std::string(name)},
                              std::string(texts::kQueryOutOfRange) + std::string(name) + " (" +
                                  std::to_string(low) + "–" + std::to_string(high) + ").",
                              "value_error"}});
  }
  return value;
}

std::optional<std::string> query_text(const httplib::Request& request, std::string_view name) {
  std::string key(name);
  // has_param is checked first because get_param_value gives an empty text for a missing parameter
  // as well.
  if (!request.has_param(key)) return std::nullopt;
  return request.get_param_value(key);
}

}  // namespace tevra::http
