// The game's read tools over quests, recurring quests, the points log, the
// day's activity target and the penalties in force. They print the line
// shapes the app draws: section kickers, progress bars, stat chips and
// points lines.

#include <algorithm>
#include <cmath>

#include "architect/texts.hpp"
#include "architect/tools/agent_text.hpp"
#include "architect/tools/tool_kit.hpp"
#include "architect/tools/tool_limits.hpp"
#include "common/dates.hpp"
#include "game/profile_store.hpp"
#include "game/progress.hpp"
#include "game/quests.hpp"
#include "game/rules.hpp"

namespace tevra::architect {

namespace {

// Entries exp_log asks for when no limit is given; the value is still checked against
// tools::kExpEntries.
constexpr int kDefaultExpEntries = 15;
constexpr std::int64_t kHour = 3600;

// The label a table gives a stored code; the code itself when it has none.
template <std::size_t N>
std::string_view label_of(const std::pair<std::string_view, std::string_view> (&labels)[N],
                          std::string_view code) {
  // Linear scan where the first matching code wins; an unknown code is shown as stored.
  for (auto [known, label] : labels) {
    if (known == code) return label;
  }
  return code;
}

// "termina em 5h", "termina em 2d", "termina agora".
std::string time_left(std::int64_t seconds) {
  // Rounds seconds to the nearest hour first, so 1799 s gives 0 and reads as ending now, as does
  // anything already expired. From 24 hours on, the hours are rounded again to days: 36 h gives
  // lround(1.5) = 2.
  auto hours = std::lround(static_cast<double>(seconds) / static_cast<double>(kHour));
  if (hours <= 0) return std::string(texts::kEndsNow);
  if (hours < 24) return filled(texts::kEndsInHours, hours);
  return filled(texts::kEndsInDays, std::lround(static_cast<double>(hours) / 24.0));
}

std::string effects_text(const nlohmann::json& effects) {
  std::string text;
  // Walks the object's members in key order. exp_percent gets its own wording only when it is
  // numeric; strings print without quotes, and any other value prints as its JSON text.
  for (const auto& [name, value] : effects.items()) {
    if (!text.empty()) text += ", ";
    if (name == "exp_percent" && value.is_number()) {
      text += filled(texts::kPointsWorth, value.dump());
    } else {
      text += name + ": " + (value.is_string() ? value.get<std::string>() : value.dump());
    }
  }
  return text;
}

// "Title: `███░░░░░░░` 3/10 (30%)" when the record counts progress, else
// the title in bold.
std::string progress_or_title(const nlohmann::json& record) {
  std::string title = record.value("title", "");
  // A positive progress_total picks the bar; a missing or zero total falls back to the bold title.
  int total = record.value("progress_total", 0);
  if (total > 0) return progress_line(title, record.value("progress_current", 0), total);
  return "**" + title + "**";
}

nlohmann::json read_quests(const ToolEnv& env, bool recurring) {
  return env.database.read([&](storage::Connection& connection) {
    // Recurring quests are read with no status given and filtered by recurring_quests. Plain
    // quests are read with status ACTIVE.
    return recurring ? game::recurring_quests_json(connection, env.user_id, std::nullopt)
                     : game::quests_json(connection, env.user_id, std::string("ACTIVE"));
  });
}

}  // namespace

ToolResult active_quests(const ToolEnv& env, const nlohmann::json&) {
  nlohmann::json quests = read_quests(env, false);
  if (quests.empty()) {
    return {true, std::string(texts::kNoActiveQuests), std::string(texts::kNoActiveQuestsSummary)};
  }
  std::string content = section_line("🎯", texts::kActiveQuestsTitle);
  std::size_t overdue = 0;
  for (const nlohmann::json& quest : quests) {
    // Each quest prints two lines: its bar or title, then a dash line with its type plus any
    // deadline and reward.
    content += "\n" + progress_or_title(quest);
    std::string details =
        "- " + std::string(label_of(texts::kQuestTypeLabels, quest.value("quest_type", "")));
    // Only a string deadline is shown. It counts as late when it parses and lies before now. One
    // that does not parse still prints as raw text through day_and_time but is never counted late.
    if (quest["deadline"].is_string()) {
      auto deadline = common::parse_iso_instant(quest["deadline"].get<std::string>());
      bool late = deadline && *deadline < env.now;
      overdue += late ? 1 : 0;
      details += filled(late ? texts::kQuestOverdueSince : texts::kQuestDeadline,
                        day_and_time(quest["deadline"].get<std::string>()));
    }
    // A zero or missing reward adds nothing.
    if (int reward = quest.value("reward_exp", 0); reward > 0) {
      details += filled(texts::kQuestReward, reward);
    }
    content += "\n" + details;
  }
  std::string counts = count_of(quests.size(), texts::kActiveQuests);
  // The overdue count is appended to the total only when some quest is late.
  if (overdue > 0) counts += filled(texts::kAlsoCounted, count_of(overdue, texts::kOverdueQuests));
  return {true, content, filled(texts::kQuestsSummary, counts)};
}

ToolResult recurring_quests(const ToolEnv& env, const nlohmann::json&) {
  nlohmann::json current = nlohmann::json::array();
  for (const nlohmann::json& quest : read_quests(env, true)) {
    std::string status = quest.value("status", "");
    // Only active and paused recurring quests are listed; any other status is left out of both the
    // lines and the counts.
    if (status == "ACTIVE" || status == "PAUSED") current.push_back(quest);
  }
  if (current.empty()) {
    return {true, std::string(texts::kNoRecurringQuests),
            std::string(texts::kNoRecurringQuestsSummary)};
  }
  std::string content = section_line("🔁", texts::kRecurringQuestsTitle);
  std::size_t paused = 0;
  for (const nlohmann::json& quest : current) {
    content += "\n" + progress_or_title(quest);
    std::string details =
        "- " + std::string(label_of(texts::kRecurrenceLabels, quest.value("recurrence", "")));
    // The per-day objective and the end date are each added only when present; the end date prints
    // as stored, without reformatting.
    if (std::string per_day = quest.value("objective_per_day", ""); !per_day.empty()) {
      details += filled(texts::kQuestDetail, per_day);
    }
    if (quest["end_date"].is_string()) {
      details += filled(texts::kQuestUntil, quest["end_date"].get<std::string>());
    }
    // Paused quests get a marker and are counted, and that count joins the summary only when it is
    // above zero.
    if (quest.value("status", "") == "PAUSED") {
      details += texts::kQuestPaused;
      ++paused;
    }
    content += "\n" + details;
  }
  std::string counts = count_of(current.size(), texts::kRecurringQuests);
  if (paused > 0) counts += filled(texts::kCountedAside, count_of(paused, texts::kPausedQuests));
  return {true, content, filled(texts::kQuestsSummary, counts)};
}

ToolResult exp_log(const ToolEnv& env, const nlohmann::json& args) {
  int limit = int_arg(args, "limit").value_or(kDefaultExpEntries);
  if (!tools::kExpEntries.holds(limit)) {
    throw ToolError(filled(texts::kBadLimit, tools::kExpEntries.min, tools::kExpEntries.max));
  }
  // Entries are printed in the order exp_log_json returns them.
  nlohmann::json entries = env.database.read([&](storage::Connection& connection) {
    return game::exp_log_json(connection, env.user_id, limit);
  });
  if (entries.empty()) {
    return {true, std::string(texts::kNoPoints), std::string(texts::kNoPointsSummary)};
  }
  std::string content = section_line("📜", texts::kPointsLogTitle);
  std::int64_t total = 0;
  for (const nlohmann::json& entry : entries) {
    std::int64_t amount = entry.value("amount", 0);
    // The total covers only the fetched entries, not the whole log.
    total += amount;
    std::string detail = entry.value("source_detail", "");
    // An empty source_detail falls back to the source code, so the line still names where the
    // points came from.
    if (detail.empty()) detail = entry.value("source", "");
    content += "\n" + points_line(amount, detail + " · " +
                                              day_and_time(entry.value("created_at", "")));
  }
  return {true, content,
          filled(texts::kPointsLogSummary, count_of(entries.size(), texts::kLogEntries),
                 (total >= 0 ? "+" : "") + std::to_string(total))};
}

ToolResult daily_survival(const ToolEnv& env, const nlohmann::json&) {
  std::string today = common::local_day(env.now);
  struct Day {
    game::DayRecord record;
    int streak;
  };
  Day day = env.database.read([&](storage::Connection& connection) {
    game::Profile profile = game::load_profile(connection, env.user_id, env.now);
    // The day record and the streak as of today come from one read.
    return Day{game::load_day(connection, env.user_id, today),
               game::streak_on(profile.streak, today)};
  });
  int done = day.record.progress.cards_completed;
  std::string content = section_line("🔥", texts::kDailyTitle) + "\n" +
                        progress_line(texts::kTodayLabel, std::min(done, game::kDailyTargetCards),
                                      game::kDailyTargetCards) +
                        "\n" +
                        stat_line({{"✅", texts::kTodayStat, done},
                                   {"🔥", texts::kStreakStat, day.streak},
                                   {"⏱", texts::kFocusMinutesStat, day.record.progress.focus_minutes}});
  std::string streak = count_of(static_cast<std::size_t>(day.streak), texts::kDays);
  std::string left = count_of(game::kDailyTargetCards - done, texts::kTasks);
  std::string summary;
  // Summary choice: a met target comes first. A live streak comes next and warns with the penalty
  // percent and its length in whole hours (seconds divided by 3600, truncated). Otherwise the
  // summary invites starting a streak.
  if (day.record.target_met) {
    summary = filled(texts::kDailyMet, streak);
  } else if (day.streak > 0) {
    summary = filled(texts::kDailyKeepStreak, left, streak, game::kPenaltyExpPercent,
                     game::kPenaltySeconds / kHour);
  } else {
    summary = filled(texts::kDailyStartStreak, left);
  }
  return {true, content, summary};
}

ToolResult active_penalties(const ToolEnv& env, const nlohmann::json&) {
  nlohmann::json penalties = env.database.read([&](storage::Connection& connection) {
    return game::penalties_json(connection, env.user_id, env.now);
  });
  if (penalties.empty()) {
    return {true, std::string(texts::kNoPenalties), std::string(texts::kNoPenaltiesSummary)};
  }
  std::string content = section_line("⚠️", texts::kPenaltiesTitle);
  for (const nlohmann::json& penalty : penalties) {
    std::string line =
        "- " + std::string(label_of(texts::kPenaltyLabels, penalty.value("penalty_type", "")));
    // A missing effects member is read as an empty object, giving no effects text and no colon.
    std::string effects = effects_text(penalty.value("effects", nlohmann::json::object()));
    if (!effects.empty()) line += ": " + effects;
    // The remaining time is added only when expires_at parses; an expiry already passed reads as
    // ending now.
    if (auto expires = common::parse_iso_instant(penalty.value("expires_at", ""))) {
      line += " · " + time_left(*expires - env.now);
    }
    content += "\n" + line;
  }
  return {true, content,
          filled(texts::kPenaltiesSummary, count_of(penalties.size(), texts::kPenaltiesInForce))};
}

}  // namespace tevra::architect
