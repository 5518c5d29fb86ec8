#pragma once
// The one error shape of the API: a non-2xx status with {"detail": ...},
// where detail is a text for the user, an object with a message, or, for
// validation (422), a list of {loc, msg, type} items.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tevra::http {

// A validation answer lists at most this many problems: enough to fix a
// form, and a body full of unknown members cannot make a huge answer.
inline constexpr std::size_t kMaxValidationIssues = 20;

struct ValidationIssue {
  std::vector<nlohmann::json> loc;  // where: "body", then member names or list indexes
  std::string msg;                  // for the user
  std::string type;                 // for programs: "missing", "extra_forbidden", ...
};

class ApiError : public std::exception {
public:
  ApiError(int status, nlohmann::json detail);
  ApiError(int status, std::string_view text);

  // 422 with the first kMaxValidationIssues issues.
  static ApiError invalid(const std::vector<ValidationIssue>& issues);

  int status() const noexcept { return status_; }
  const nlohmann::json& detail() const noexcept { return detail_; }
  const char* what() const noexcept override { return "api error"; }

private:
  int status_;
  nlohmann::json detail_;
};

}  // namespace tevra::http
