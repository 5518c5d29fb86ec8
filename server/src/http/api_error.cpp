/*
 * Builds the API's error values: a status with a JSON detail, a text detail, or a 422 whose detail
 * is a list of loc, msg and type items.
 */
#include "http/api_error.hpp"

namespace tevra::http {

ApiError::ApiError(int status, nlohmann::json detail)
    : status_(status), detail_(std::move(detail)) {}

ApiError::ApiError(int status, std::string_view text) : ApiError(status, nlohmann::json(text)) {}

ApiError ApiError::invalid(const std::vector<ValidationIssue>& issues) {
  nlohmann::json items = nlohmann::json::array();
  for (const ValidationIssue& issue : issues) {
    // Issues past the cap are dropped, so 25 issues yield 20 items.
    if (items.size() == kMaxValidationIssues) break;
    items.push_back({{"loc", issue.loc}, {"msg", issue.msg}, {"type", issue.type}});
  }
  return ApiError(422, std::move(items));
}

}  // namespace tevra::http
