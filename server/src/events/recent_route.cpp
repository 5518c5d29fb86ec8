/*
 * Registers GET /events/recent, which turns the days, limit and category query values into a
 * RecentQuery and answers with the matching logged events. Each category name maps to a fixed list
 * of event types. An absent category keeps every type, and an unknown one is refused with a
 * validation error on the category query field. The window counts back whole days from the wall
 * clock through unix_now, not from the offset Clock.
 */
#include "events/recent_route.hpp"

#include <array>
#include <vector>

#include "common/time.hpp"
#include "events/event_log.hpp"
#include "http/api_error.hpp"
#include "http/query.hpp"

namespace tevra::events {

namespace {

// These are the defaults and upper bounds handed to query_int for the days and limit values.
constexpr int kDefaultDays = 14;
constexpr int kMaxDays = 90;
constexpr int kDefaultLimit = 80;
constexpr int kMaxLimit = 500;
constexpr std::int64_t kSecondsPerDay = 86400;

constexpr std::string_view kUnknownCategory =
    "Categoria desconhecida: use tarefas, estudo, pontos ou rotina.";

constexpr std::string_view kTaskTypes[] = {"CARD", "LABEL", "SPRINT", "POMODORO"};
constexpr std::string_view kStudyTypes[] = {"STUDY"};
constexpr std::string_view kPointTypes[] = {"EXP", "LEVEL", "RANK", "CLASS", "DESAFIO", "STAMINA"};
constexpr std::string_view kRoutineTypes[] = {"QUEST", "DAILY", "PENALTY", "WISH"};

struct Category {
  std::string_view name;
  std::span<const std::string_view> types;
};

constexpr std::array kCategories{
    Category{"tarefas", kTaskTypes},
    Category{"estudo", kStudyTypes},
    Category{"pontos", kPointTypes},
    Category{"rotina", kRoutineTypes},
};

// An empty span for no category means recent_events keeps every type.
std::span<const std::string_view> types_of(const std::optional<std::string>& category) {
  if (!category) return {};
  for (const Category& known : kCategories) {
    if (known.name == *category) return known.types;
  }
  // The message lists the four accepted names of kCategories.
  throw http::ApiError::invalid(
      {{{"query", "category"}, std::string(kUnknownCategory), "value_error"}});
}

}  // namespace

void add_recent_events_route(http::Router& router, storage::Database& database) {
  router.add(http::Method::get, "/events/recent", {}, [&database](http::RequestContext& context) {
    const auto& request = context.request();
    int days = http::query_int(request, "days", kDefaultDays, 1, kMaxDays);
    int limit = http::query_int(request, "limit", kDefaultLimit, 1, kMaxLimit);
    auto types = types_of(http::query_text(request, "category"));
    // With the defaults, the window starts 14 × 86400 = 1,209,600 seconds before now.
    RecentQuery query{common::unix_now() - days * kSecondsPerDay, limit, types};
    auto recent = database.read([&](storage::Connection& connection) {
      return recent_events(connection, context.session().user_id, query);
    });
    // partial is an empty array in every reply from this route.
    context.reply(200, {{"events", std::move(recent.events)},
                        {"partial", nlohmann::json::array()},
                        {"truncated", recent.truncated}});
  });
}

}  // namespace tevra::events
