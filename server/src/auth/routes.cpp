/*
 * Registers the auth endpoints on the router. Sign-up validates the body and then asks the service
 * for an account. Login checks the failure throttle, then the password, and records the outcome.
 * Logout and support end act on the current session, and config reports whether sign-up is open.
 * The throttle is made here and owned by the login handler through a shared pointer, while service
 * is held by reference and must outlive the router.
 */
#include "auth/routes.hpp"

#include <array>
#include <memory>
#include <string>

#include "auth/email.hpp"
#include "auth/login_throttle.hpp"
#include "auth/texts.hpp"
#include "common/text.hpp"
#include "http/api_error.hpp"
#include "http/json_fields.hpp"

namespace tevra::auth {

namespace {

constexpr std::array kSignupFields{
    http::Field{"email", http::JsonKind::text},
    http::Field{"password", http::JsonKind::text},
    http::Field{"name", http::JsonKind::text},
};

constexpr std::array kLoginFields{
    http::Field{"email", http::JsonKind::text},
    http::Field{"password", http::JsonKind::text},
};

http::ValidationIssue value_issue(std::string_view member, std::string_view message) {
  return {{"body", std::string(member)}, std::string(message), "value_error"};
}

struct SignupInput {
  std::string email;
  std::string password;
  std::string name;
};

// Shape first, then every value rule, so one answer lists all problems.
SignupInput validate_signup(const nlohmann::json& body) {
  http::require_shape(body, kSignupFields);
  // The e-mail is normalized and the name trimmed before they are checked and returned; the
  // password is kept exactly as sent.
  SignupInput input{normalize_email(body["email"].get<std::string>()),
                    body["password"].get<std::string>(),
                    std::string(common::trim(body["name"].get<std::string>()))};
  std::vector<http::ValidationIssue> issues;
  if (!is_valid_email(input.email)) issues.push_back(value_issue("email", texts::kInvalidEmail));
  if (common::utf8_length(input.password) < kMinPasswordLength) {
    issues.push_back(value_issue("password", texts::kPasswordTooShort));
  }
  if (input.name.empty()) {
    issues.push_back(value_issue("name", texts::kNameMissing));
  } else if (common::utf8_length(input.name) > kMaxNameLength) {
    issues.push_back(value_issue("name", texts::kNameTooLong));
  }
  if (!issues.empty()) throw http::ApiError::invalid(issues);
  return input;
}

nlohmann::json signed_in_body(const SignedIn& signed_in) {
  return {{"token", signed_in.token},
          {"user_id", signed_in.user_id},
          {"email", signed_in.email},
          {"name", signed_in.name}};
}

// The text with its one placeholder filled in.
nlohmann::json filled(std::string_view text, std::string_view placeholder, std::int64_t value) {
  std::string result(text);
  // Only the first occurrence of the placeholder is replaced.
  result.replace(result.find(placeholder), placeholder.size(), std::to_string(value));
  return result;
}

// 429 while failed logins make the caller wait, with Retry-After.
void refuse_if_throttled(const LoginWait& wait, httplib::Response& response) {
  if (wait.seconds <= 0) return;
  // Retry-After is set before either throw, for a delay and a lock alike.
  response.set_header("Retry-After", std::to_string(wait.seconds));
  if (wait.locked) {
    // Rounds up to whole minutes: 900 s gives 15 and 61 s gives 2, so the text never promises less
    // than the real wait.
    std::int64_t minutes = (wait.seconds + 59) / 60;
    throw http::ApiError(429, filled(texts::kLoginLocked, "{minutes}", minutes));
  }
  throw http::ApiError(429, filled(texts::kLoginDelayed, "{seconds}", wait.seconds));
}

}  // namespace

void add_auth_routes(http::Router& router, AuthService& service, AuthSettings settings,
                     const common::Clock& clock) {
  const http::RouteOptions public_json{.access = http::Access::open, .body = http::Body::json};

  if (settings.signup_enabled) {
    router.add(http::Method::post, "/auth/signup", public_json,
               [&service](http::RequestContext& context) {
                 // validate_signup throws on any problem, so sign_up only sees checked input.
                 SignupInput input = validate_signup(context.body());
                 auto signed_in = service.sign_up(input.email, input.password, input.name);
                 // An empty result from sign_up is answered as an e-mail already taken, with 409.
                 if (!signed_in) throw http::ApiError(409, texts::kEmailTaken);
                 context.reply(201, signed_in_body(*signed_in));
               });
  } else {
    // Refused before any body is read.
    router.add(http::Method::post, "/auth/signup", {.access = http::Access::open},
               [](http::RequestContext&) { throw http::ApiError(403, texts::kSignupDisabled); });
  }

  // One throttle serves every login request and is kept alive by the handler's copy of the shared
  // pointer. It reads time from clock, which must outlive it.
  auto throttle = std::make_shared<LoginThrottle>(clock);
  router.add(http::Method::post, "/auth/login", public_json,
             [&service, throttle](http::RequestContext& context) {
               const auto& body = context.body();
               http::require_shape(body, kLoginFields);
               // The throttle is keyed by the normalized e-mail, the same text that log_in
               // receives.
               std::string email = normalize_email(body["email"].get<std::string>());
               const std::string& address = context.request().remote_addr;
               // Checked before the password, which is the costly part.
               refuse_if_throttled(throttle->wait_for(email, address), context.response());
               auto signed_in = service.log_in(email, body["password"].get<std::string>());
               if (!signed_in) {
                 // The failure is recorded against both the account and the address before the 401
                 // is thrown; a successful login clears only the account.
                 throttle->record_failure(email, address);
                 throw http::ApiError(401, texts::kWrongCredentials);
               }
               throttle->record_success(email);
               context.reply(200, signed_in_body(*signed_in));
             });

  router.add(http::Method::post, "/auth/logout", {},
             [&service](http::RequestContext& context) {
               service.log_out(context.session());
               context.reply_no_content();
             });

  // settings is captured by value, so the answer reflects the settings given when the routes were
  // added.
  router.add(http::Method::get, "/auth/config", {.access = http::Access::open},
             [settings](http::RequestContext& context) {
               context.reply(200, {{"signup_enabled", settings.signup_enabled}});
             });

  router.add(http::Method::post, "/auth/support/end", {},
             [&service](http::RequestContext& context) {
               service.end_support(context.session());
               context.reply_no_content();
             });
}

}  // namespace tevra::auth
