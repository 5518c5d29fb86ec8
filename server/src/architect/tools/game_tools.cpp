// The game's tools: the day's status, energy, sprints and recent activity.

#include "architect/texts.hpp"
#include "architect/tools/agent_text.hpp"
#include "architect/tools/tool_kit.hpp"
#include "architect/tools/tool_limits.hpp"
#include "board/cards.hpp"
#include "common/dates.hpp"
#include "game/profile_store.hpp"
#include "game/progress.hpp"
#include "sprint/sprints.hpp"

namespace tevra::architect {

namespace {

// Sprints listed when no limit is given; the value is still checked against tools::kSprintLimit.
constexpr int kDefaultSprintLimit = 5;
constexpr int kDefaultEventDays = 7;
// Cap on the rows query_events prints, applied after filtering by event name.
constexpr int kEventLimit = 30;

// Everything the status tools need, loaded together in one database read.
struct Standing {
  game::Profile profile;
  game::DayRecord today;
  int completed_week;
};

Standing standing(const ToolEnv& env) {
  return env.database.read([&](storage::Connection& connection) {
    game::Profile profile = game::load_profile(connection, env.user_id, env.now);
    game::DayRecord today = game::load_day(connection, env.user_id, common::local_day(env.now));
    // The week start is taken from today's local day and turned into local midnight. Completions
    // since that instant count for the week.
    std::int64_t week_start =
        common::local_midnight(common::week_start(common::local_day(env.now)));
    auto completed_week = board::completed_card_count_since(connection, env.user_id, week_start);
    return Standing{profile, today, static_cast<int>(completed_week)};
  });
}

std::string event_detail(const nlohmann::json& metadata) {
  // The first string among these keys, in this order, is the detail. If none is found the result
  // is an empty string, which event_row leaves out.
  for (const char* key : {"name", "card_name", "source_detail", "titulo"}) {
    if (metadata.contains(key) && metadata[key].is_string()) return metadata[key];
  }
  return {};
}

}  // namespace

ToolResult player_status(const ToolEnv& env, const nlohmann::json&) {
  Standing now = standing(env);
  // Level, stamina, streak and EXP figures come from profile_json rather than the raw profile,
  // while sprints_finalized is read straight from the profile.
  nlohmann::json profile = game::profile_json(env.user_id, now.profile, env.now);
  int level = profile["level"];
  int stamina = profile["stamina_current"];
  int stamina_max = profile["stamina_max"];
  int streak = profile["streak_days"];
  int cards_today = now.today.progress.cards_completed;
  std::string content = section_line("🧭", texts::kDaySection) + "\n" +
                        progress_line(texts::kExpLabel, profile["exp"], profile["exp_to_next"]) + "\n" +
                        progress_line(texts::kStaminaLabel, stamina, stamina_max) + "\n" +
                        stat_line({{"⭐", texts::kLevelStat, level},
                                   {"🔥", texts::kStreakStat, streak},
                                   {"✅", texts::kTodayStat, cards_today},
                                   {"📅", texts::kWeekStat, now.completed_week},
                                   {"🏁", texts::kSprintsStat, now.profile.sprints_finalized}});
  // The day's points line appears only when points were gained today.
  if (now.today.exp_gained > 0) {
    content += "\n" + points_line(now.today.exp_gained, texts::kTodayPoints);
  }
  std::string summary = filled(texts::kStatusSummary, level, stamina, stamina_max,
                               count_of(cards_today, texts::kCompletedTasks), now.today.exp_gained);
  // The summary ends with either the target-met text or the target-open text.
  summary += now.today.target_met ? texts::kDailyTargetMet : texts::kDailyTargetOpen;
  return {true, content, summary};
}

ToolResult check_stamina(const ToolEnv& env, const nlohmann::json&) {
  // Loads the whole standing but uses only the profile.
  Standing now = standing(env);
  nlohmann::json profile = game::profile_json(env.user_id, now.profile, env.now);
  int stamina = profile["stamina_current"];
  int maximum = profile["stamina_max"];
  return {true, progress_line(texts::kStaminaLabel, stamina, maximum),
          filled(texts::kEnergyNow, stamina, maximum)};
}

ToolResult finalize_sprint(const ToolEnv& env, const nlohmann::json&) {
  auto sprint = events::write_and_publish(
      env.database, env.bus, env.user_id,
      [&](storage::Connection& connection, events::Outbox& outbox) {
        return sprint::finalize(connection, outbox, env.user_id, env.now);
      });
  // An empty result from sprint::finalize means nothing was finalized, and the reply is marked
  // failed.
  if (!sprint) {
    std::string message(texts::kNothingToFinalize);
    return {false, std::string(texts::kToolError) + message, message};
  }
  std::string headline = filled(texts::kSprintFinalized, sprint->number,
                                count_of(sprint->cards.size(), texts::kTasksMoved));
  // Content and summary share this text, and only the content gets the done mark. The bonus line
  // names the per-card bonus from sprint::kBonusPerCard.
  std::string summary =
      headline + "\n" +
      card_list("🏁", filled(texts::kSprintTitle, sprint->number), sprint->cards, env.now) + "\n" +
      points_line(sprint->bonus_exp, filled(texts::kSprintBonus, sprint::kBonusPerCard));
  return {true, std::string(texts::kDoneMark) + summary, summary};
}

ToolResult view_sprints(const ToolEnv& env, const nlohmann::json& args) {
  int limit = int_arg(args, "limit").value_or(kDefaultSprintLimit);
  if (!tools::kSprintLimit.holds(limit)) {
    throw ToolError(filled(texts::kBadLimit, tools::kSprintLimit.min, tools::kSprintLimit.max));
  }
  auto sprints = env.database.read([&](storage::Connection& connection) {
    return sprint::recent(connection, env.user_id, limit);
  });
  if (sprints.empty()) {
    return {true, std::string(texts::kNoSprintsYet), std::string(texts::kNoSprintsYet)};
  }
  std::string content;
  for (const sprint::Record& record : sprints) {
    if (!content.empty()) content += "\n";
    // Each sprint prints as an event row of type SPRINT and event FINALIZED, so it reads like
    // query_events output.
    content += event_row(record.finalized_at, "SPRINT", "FINALIZED",
                         filled(texts::kSprintRow, record.number,
                                count_of(record.card_count, texts::kTasks), record.bonus_exp));
  }
  return {true, content,
          filled(texts::kLatestSprint, sprints.front().number,
                 count_of(sprints.front().card_count, texts::kTasks))};
}

ToolResult query_events(const ToolEnv& env, const nlohmann::json& args) {
  int days = int_arg(args, "days").value_or(kDefaultEventDays);
  if (!tools::kEventDays.holds(days)) {
    throw ToolError(filled(texts::kBadDays, tools::kEventDays.min, tools::kEventDays.max));
  }
  std::optional<std::string> type = text_arg(args, "event_type");
  std::optional<std::string> event = text_arg(args, "event");
  // The event type filter goes to the query; the event name is matched below, after fetching.
  std::vector<std::string_view> types;
  if (type) types.push_back(*type);
  auto recent = env.database.read([&](storage::Connection& connection) {
    return events::recent_events(connection, env.user_id,
                                 {env.now - static_cast<std::int64_t>(days) * 86400, 500, types});
  });
  std::string content;
  std::size_t shown = 0;
  for (const nlohmann::json& item : recent.events) {
    if (event && item["event"] != *event) continue;
    // The counter includes the event that hits the cap. With 40 matches, 30 rows print and shown
    // ends at 31, which is why the summary takes the minimum.
    if (shown++ == kEventLimit) break;
    if (!content.empty()) content += "\n";
    content += event_row(item["created_at"].get<std::string>(),
                         item["event_type"].get<std::string>(), item["event"].get<std::string>(),
                         event_detail(item["metadata"]));
  }
  std::string period = filled(texts::kLastDays, days);
  // When nothing printed, either because nothing was fetched or because no fetched event matched
  // the name, content and summary get the same no-activity text.
  if (content.empty()) {
    std::string none = filled(texts::kNoActivity, period);
    return {true, none, none};
  }
  return {true, content,
          filled(texts::kActivitySummary,
                 count_of(std::min<std::size_t>(shown, kEventLimit), texts::kActivities), period)};
}

}  // namespace tevra::architect
