/*
 * Registers the game's HTTP routes: every handler except /sync first checks that the path's user
 * id is the session's own, runs its storage work inside one database callback, and replies 200
 * with JSON. Plain lookups go through database.read, the profile through database.write. The
 * challenge claim and /sync go through events::write_and_publish, whose callback also receives an
 * outbox. The handlers hold references to database, bus and clock, so these must stay alive as
 * long as the routes can run.
 */
#include "game/routes.hpp"

#include <algorithm>
#include <span>

#include "common/dates.hpp"
#include "game/profile_store.hpp"
#include "game/progress.hpp"
#include "game/quests.hpp"
#include "game/texts.hpp"
#include "http/api_error.hpp"
#include "http/query.hpp"
#include "http/texts.hpp"

namespace tevra::game {

namespace {

// Default and upper bound for the exp route's limit; query_int is given 1 as the lower bound, so
// limit always lands in 1 to 200.
constexpr int kDefaultExpLimit = 15;
constexpr int kMaxExpLimit = 200;

// The caller's own id; anything else is answered as not found.
const std::string& own_user(const http::RequestContext& context) {
  // The returned reference points into the session, so it stays valid as long as the request
  // context does.
  const std::string& user_id = context.session().user_id;
  if (context.path_param("user_id") != user_id) throw http::ApiError(404, http::texts::kNotFound);
  return user_id;
}

// No status in the query gives nullopt, meaning no filter; a given status must equal one of
// allowed exactly, so "active" gets a 422 located at query/status.
std::optional<std::string> status_filter(const http::RequestContext& context,
                                         std::span<const std::string_view> allowed) {
  auto status = http::query_text(context.request(), "status");
  if (status && std::find(allowed.begin(), allowed.end(), *status) == allowed.end()) {
    throw http::ApiError::invalid(
        {{{"query", "status"}, std::string(texts::kUnknownStatus), "value_error"}});
  }
  return status;
}

}  // namespace

void add_game_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                     const common::Clock& clock) {
  using http::Method;
  using http::RequestContext;

  router.add(Method::get, "/game/profile/{user_id}", {}, [&database, &clock](RequestContext& context) {
    const std::string& user_id = own_user(context);
    std::int64_t now = clock.now();
    // Profile loading receives the current time and runs under database.write rather than
    // database.read.
    auto profile = database.write(
        [&](storage::Connection& connection) { return load_profile(connection, user_id, now); });
    context.reply(200, profile_json(user_id, profile, now));
  });

  router.add(Method::get, "/game/daily/{user_id}/{day}", {}, [&database](RequestContext& context) {
    const std::string& user_id = own_user(context);
    auto day = common::parse_day(context.path_param("day"));
    // A day that common::parse_day rejects is answered with a 422 located at path/day, before any
    // database access.
    if (!day) {
      throw http::ApiError::invalid(
          {{{"path", "day"}, std::string(texts::kBadDay), "value_error"}});
    }
    auto record = database.read(
        [&](storage::Connection& connection) { return load_day(connection, user_id, *day); });
    context.reply(200, daily_json(*day, record));
  });

  router.add(Method::get, "/game/desafio/{user_id}", {}, [&database, &clock](RequestContext& context) {
    const std::string& user_id = own_user(context);
    // Today is derived from the server clock, not from the client, so the challenge shown follows
    // the server's day.
    std::string today = common::local_day(clock.now());
    auto record = database.read(
        [&](storage::Connection& connection) { return load_day(connection, user_id, today); });
    context.reply(200, challenge_json(today, record));
  });

  router.add(Method::post, "/game/desafio/{user_id}/reivindicar", {},
             [&database, &bus, &clock](RequestContext& context) {
               const std::string& user_id = own_user(context);
               std::int64_t now = clock.now();
               std::string today = common::local_day(now);
               auto record = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     // When the claim fails, the 409 is thrown inside the callback, so load_day is
                     // never reached and nothing is replied from it.
                     if (!claim_challenge(connection, outbox, user_id, now)) {
                       throw http::ApiError(409, texts::kChallengeNotMet);
                     }
                     // Reading the day inside the same callback, after the claim, lets the reply
                     // show the state the claim just produced.
                     return load_day(connection, user_id, today);
                   });
               context.reply(200, challenge_json(today, record));
             });

  router.add(Method::get, "/game/penalties/{user_id}", {}, [&database, &clock](RequestContext& context) {
    const std::string& user_id = own_user(context);
    auto list = database.read([&](storage::Connection& connection) {
      return penalties_json(connection, user_id, clock.now());
    });
    context.reply(200, list);
  });

  router.add(Method::get, "/game/quests/{user_id}", {}, [&database](RequestContext& context) {
    const std::string& user_id = own_user(context);
    auto status = status_filter(context, kQuestStatuses);
    auto list = database.read(
        [&](storage::Connection& connection) { return quests_json(connection, user_id, status); });
    context.reply(200, list);
  });

  router.add(Method::get, "/game/exp/{user_id}", {}, [&database](RequestContext& context) {
    const std::string& user_id = own_user(context);
    // A limit outside 1 to 200 is handled by query_int; a missing one becomes 15.
    int limit = http::query_int(context.request(), "limit", kDefaultExpLimit, 1, kMaxExpLimit);
    auto list = database.read(
        [&](storage::Connection& connection) { return exp_log_json(connection, user_id, limit); });
    context.reply(200, list);
  });

  // force=true is accepted and changes nothing: closing days is idempotent.
  router.add(Method::post, "/sync", {}, [&database, &bus, &clock](RequestContext& context) {
    // /sync has no user id in its path, so it always acts on the session's account.
    const std::string& user_id = context.session().user_id;
    std::int64_t now = clock.now();
    auto answer = events::write_and_publish(
        database, bus, user_id, [&](storage::Connection& connection, events::Outbox& outbox) {
          // The count of penalties applied by closing past days goes into the reply; the profile
          // is loaded afterwards so the streak reflects those closings.
          int applied = close_past_days(connection, outbox, user_id, now);
          Profile profile = load_profile(connection, user_id, now);
          return nlohmann::json{{"synced_at", clock.iso_now()},
                                {"streak_days", streak_on(profile.streak, common::local_day(now))},
                                {"penalties_applied", applied}};
        });
    context.reply(200, answer);
  });
}

}  // namespace tevra::game
