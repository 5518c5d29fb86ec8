/*
 * Registers the learning-environment routes on one shared Connection that holds the cookie sealer
 * and the session validator. Saving first validates the cookie text and asks the environment about
 * it, then stores the cookie unless the environment refused it. Status opens the stored cookie and
 * checks it again on every call, and delete drops the stored row. Each handler acts only on the
 * caller's session user_id.
 */
#include "brightspace/routes.hpp"

#include <array>
#include <memory>

#include "brightspace/cookie_store.hpp"
#include "brightspace/secret_box.hpp"
#include "brightspace/texts.hpp"
#include "brightspace/validator.hpp"
#include "common/text.hpp"
#include "http/json_fields.hpp"

namespace tevra::brightspace {

namespace {

using http::Field;
using http::JsonKind;

constexpr std::array kSessionFields{Field{"cookie", JsonKind::text}};
// Counted in UTF-8 characters, not bytes, by read_cookie.
constexpr std::size_t kMaxCookieLength = 4096;

struct Connection {
  // A database path of ":memory:" yields no key file, so the key is then random for each process.
  Connection(const BrightspaceSettings& settings)
      : box(key_file_for(settings.database_path)
                ? SecretBox::with_key_file(*key_file_for(settings.database_path))
                : SecretBox::with_memory_key()),
        validator(settings.origin) {}

  SecretBox box;
  SessionValidator validator;
};

// Trims the cookie from the body and rejects it as one value issue on cookie when it is empty,
// longer than 4096 characters, or holds a control character (below 0x20, or 0x7F).
std::string read_cookie(const nlohmann::json& body) {
  http::require_shape(body, kSessionFields);
  std::string cookie(common::trim(body["cookie"].get<std::string>()));
  std::string_view problem;
  if (cookie.empty()) {
    problem = texts::kCookieEmpty;
  } else if (common::utf8_length(cookie) > kMaxCookieLength) {
    problem = texts::kCookieTooLong;
  } else if (std::any_of(cookie.begin(), cookie.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
             })) {
    // It goes into a request header: a line break there would add headers.
    problem = texts::kCookieBadCharacters;
  }
  if (!problem.empty()) throw http::ApiError::invalid({http::value_issue("cookie", problem)});
  return cookie;
}

nlohmann::json optional_text(const std::optional<Identity>& identity) {
  return identity ? nlohmann::json(identity->user) : nlohmann::json(nullptr);
}

}  // namespace

void add_brightspace_routes(http::Router& router, storage::Database& database,
                            const BrightspaceSettings& settings) {
  using http::Method;
  using http::RequestContext;
  // The handlers capture this pointer, so the key and the validator live as long as the routes.
  // database is captured by reference and must outlive the router.
  auto connection = std::make_shared<Connection>(settings);

  router.add(Method::get, "/brightspace/status", {},
             [&database, connection](RequestContext& context) {
               auto cookie = stored_cookie(database, connection->box, context.session().user_id);
               if (!cookie) {
                 context.reply(200, {{"configured", false}, {"valid", false}, {"user", nullptr}});
                 return;
               }
               Check check = connection->validator.check(*cookie);
               context.reply(200, {{"configured", true},
                                   {"valid", check.verdict == Verdict::valid},
                                   {"user", optional_text(check.identity)}});
             });

  router.add(Method::post, "/brightspace/session", {.body = http::Body::json},
             [&database, connection](RequestContext& context) {
               std::string cookie = read_cookie(context.body());
               const std::string& user_id = context.session().user_id;
               Check check = connection->validator.check(cookie);
               // A refused cookie is never stored. When the environment is unreachable the cookie
               // is still stored, and the 502 only reports that it could not be confirmed.
               if (check.verdict == Verdict::rejected) {
                 throw http::ApiError(422, texts::kSessionRejected);
               }
               store_cookie(database, connection->box, user_id, cookie, check.identity);
               if (check.verdict == Verdict::unreachable) {
                 throw http::ApiError(502, texts::kSessionUnconfirmed);
               }
               // Reached only with a valid verdict, which the validator always pairs with an
               // identity.
               context.reply(200, {{"user", check.identity->user},
                                   {"unique_name", check.identity->unique_name},
                                   {"valid", true}});
             });

  router.add(Method::del, "/brightspace/session", {},
             [&database](RequestContext& context) {
               forget_cookie(database, context.session().user_id);
               context.reply_no_content();
             });
}

}  // namespace tevra::brightspace
