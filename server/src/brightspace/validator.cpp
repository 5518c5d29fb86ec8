/*
 * Checks a cookie by sending it as the Cookie header to the environment's whoami endpoint and
 * turning the reply into a verdict.
 */
#include "brightspace/validator.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "common/log.hpp"

namespace tevra::brightspace {

namespace {

// The environment's own "who am I" call.
constexpr const char* kWhoAmIPath = "/d2l/api/lp/1.0/users/whoami";
// Applies to connecting and to reading separately, so one check can wait about ten seconds.
constexpr auto kTimeout = std::chrono::seconds(5);

}  // namespace

SessionValidator::SessionValidator(std::string origin) : origin_(std::move(origin)) {}

Check SessionValidator::check(std::string_view cookie) const {
  if (origin_.empty()) return {Verdict::unreachable, std::nullopt};
  httplib::Client client(origin_);
  client.set_connection_timeout(kTimeout);
  client.set_read_timeout(kTimeout);
  auto result = client.Get(kWhoAmIPath, {{"Cookie", std::string(cookie)}});
  if (!result) {
    common::log_error("learning environment", httplib::to_string(result.error()));
    return {Verdict::unreachable, std::nullopt};
  }
  // Only 401 and 403 count as a refusal. Any other non-200 status, or a body that is not a JSON
  // object, reads as unreachable.
  if (result->status == 401 || result->status == 403) return {Verdict::rejected, std::nullopt};
  auto body = nlohmann::json::parse(result->body, nullptr, false);
  if (result->status != 200 || !body.is_object()) {
    common::log_error("learning environment", "HTTP " + std::to_string(result->status));
    return {Verdict::unreachable, std::nullopt};
  }
  std::string first = body.value("FirstName", "");
  std::string last = body.value("LastName", "");
  // A space joins the names only when both are present: "A" and "B" give "A B", while "A" alone
  // gives "A".
  std::string user = first.empty() || last.empty() ? first + last : first + " " + last;
  return {Verdict::valid, Identity{user, body.value("UniqueName", "")}};
}

}  // namespace tevra::brightspace
