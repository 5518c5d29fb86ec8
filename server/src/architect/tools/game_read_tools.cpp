// The game's read tools over quests, recurring quests, the points log, the
// day's activity target and the penalties in force. They print the line
// shapes the app draws: section kickers, progress bars, stat chips and
// points lines.

#include <algorithm>
#include <cmath>

#include "architect/texts.hpp"
#include "architect/tools/agent_text.hpp"
#include "architect/tools/tool_kit.hpp"
#include "common/dates.hpp"
#include "game/profile_store.hpp"
#include "game/progress.hpp"
#include "game/quests.hpp"
#include "game/rules.hpp"

namespace tevra::architect {

namespace {

constexpr int kDefaultExpEntries = 15;
constexpr int kMaxExpEntries = 60;
constexpr std::int64_t kHour = 3600;

std::string_view quest_type_label(std::string_view type) {
  static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
      {"DAILY", "diária"},     {"WEEKLY", "semanal"}, {"EMERGENCY", "urgente"},
      {"CHALLENGE", "desafio"}, {"BOSS", "chefe"},     {"RECURRING", "recorrente"}};
  for (auto [code, label] : kLabels) {
    if (code == type) return label;
  }
  return type;
}

std::string_view recurrence_label(std::string_view recurrence) {
  static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
      {"DAILY", "todo dia"},       {"WEEKDAY", "dias úteis"},
      {"WEEKLY", "toda semana"},   {"BIWEEKLY", "a cada duas semanas"},
      {"CUSTOM", "personalizada"}};
  for (auto [code, label] : kLabels) {
    if (code == recurrence) return label;
  }
  return recurrence;
}

std::string_view penalty_label(std::string_view type) {
  static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
      {"INACTIVITY", "Dia sem atividade"},
      {"DAILY_FAILURE", "Atividade diária não cumprida"},
      {"OVERDUE", "Tarefa vencida"}};
  for (auto [code, label] : kLabels) {
    if (code == type) return label;
  }
  return type;
}

// "termina em 5h", "termina em 2d", "termina agora".
std::string time_left(std::int64_t seconds) {
  auto hours = std::lround(static_cast<double>(seconds) / static_cast<double>(kHour));
  if (hours <= 0) return "termina agora";
  if (hours < 24) return "termina em " + std::to_string(hours) + "h";
  return "termina em " + std::to_string(std::lround(static_cast<double>(hours) / 24.0)) + "d";
}

std::string effects_text(const nlohmann::json& effects) {
  std::string text;
  for (const auto& [name, value] : effects.items()) {
    if (!text.empty()) text += ", ";
    if (name == "exp_percent" && value.is_number()) {
      text += "pontos valem " + value.dump() + "%";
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
  int total = record.value("progress_total", 0);
  if (total > 0) return progress_line(title, record.value("progress_current", 0), total);
  return "**" + title + "**";
}

nlohmann::json read_quests(const ToolEnv& env, bool recurring) {
  return env.database.read([&](storage::Connection& connection) {
    return recurring ? game::recurring_quests_json(connection, env.user_id, std::nullopt)
                     : game::quests_json(connection, env.user_id, std::string("ACTIVE"));
  });
}

}  // namespace

ToolResult active_quests(const ToolEnv& env, const nlohmann::json&) {
  nlohmann::json quests = read_quests(env, false);
  if (quests.empty()) {
    return {true, "Nenhuma meta ativa no momento.", "Você não tem metas ativas no momento."};
  }
  std::string content = section_line("🎯", "Metas ativas");
  std::size_t overdue = 0;
  for (const nlohmann::json& quest : quests) {
    content += "\n" + progress_or_title(quest);
    std::string details = "- " + std::string(quest_type_label(quest.value("quest_type", "")));
    if (quest["deadline"].is_string()) {
      auto deadline = common::parse_iso_instant(quest["deadline"].get<std::string>());
      bool late = deadline && *deadline < env.now;
      overdue += late ? 1 : 0;
      details += std::string(late ? " · venceu " : " · prazo ") +
                 day_and_time(quest["deadline"].get<std::string>());
    }
    if (int reward = quest.value("reward_exp", 0); reward > 0) {
      details += " · recompensa +" + std::to_string(reward) + " pontos";
    }
    content += "\n" + details;
  }
  std::string summary = "Você tem " + count_of(quests.size(), "meta ativa", "metas ativas");
  if (overdue > 0) summary += ", " + count_of(overdue, "vencida", "vencidas");
  return {true, content, summary + "."};
}

ToolResult recurring_quests(const ToolEnv& env, const nlohmann::json&) {
  nlohmann::json current = nlohmann::json::array();
  for (const nlohmann::json& quest : read_quests(env, true)) {
    std::string status = quest.value("status", "");
    if (status == "ACTIVE" || status == "PAUSED") current.push_back(quest);
  }
  if (current.empty()) {
    return {true, "Nenhuma meta recorrente ativa.", "Você não tem metas recorrentes ativas."};
  }
  std::string content = section_line("🔁", "Metas recorrentes");
  std::size_t paused = 0;
  for (const nlohmann::json& quest : current) {
    content += "\n" + progress_or_title(quest);
    std::string details = "- " + std::string(recurrence_label(quest.value("recurrence", "")));
    if (std::string per_day = quest.value("objective_per_day", ""); !per_day.empty()) {
      details += " · " + per_day;
    }
    if (quest["end_date"].is_string()) details += " · até " + quest["end_date"].get<std::string>();
    if (quest.value("status", "") == "PAUSED") {
      details += " · pausada";
      ++paused;
    }
    content += "\n" + details;
  }
  std::string summary =
      "Você tem " + count_of(current.size(), "meta recorrente", "metas recorrentes");
  if (paused > 0) summary += " (" + count_of(paused, "pausada", "pausadas") + ")";
  return {true, content, summary + "."};
}

ToolResult exp_log(const ToolEnv& env, const nlohmann::json& args) {
  int limit = int_arg(args, "limit").value_or(kDefaultExpEntries);
  if (limit < 1 || limit > kMaxExpEntries) throw ToolError(std::string(texts::kBadExpLimit));
  nlohmann::json entries = env.database.read([&](storage::Connection& connection) {
    return game::exp_log_json(connection, env.user_id, limit);
  });
  if (entries.empty()) {
    return {true, "Nenhum ponto registrado ainda.",
            "Ainda não há pontos no seu histórico: conclua uma tarefa para começar."};
  }
  std::string content = section_line("📜", "Histórico de pontos");
  std::int64_t total = 0;
  for (const nlohmann::json& entry : entries) {
    std::int64_t amount = entry.value("amount", 0);
    total += amount;
    std::string detail = entry.value("source_detail", "");
    if (detail.empty()) detail = entry.value("source", "");
    content += "\n" + points_line(amount, detail + " · " +
                                              day_and_time(entry.value("created_at", "")));
  }
  return {true, content,
          "Últimos " + count_of(entries.size(), "registro", "registros") + ": " +
              (total >= 0 ? "+" : "") + std::to_string(total) + " pontos no total."};
}

ToolResult daily_survival(const ToolEnv& env, const nlohmann::json&) {
  std::string today = common::local_day(env.now);
  struct Day {
    game::DayRecord record;
    int streak;
  };
  Day day = env.database.read([&](storage::Connection& connection) {
    game::Profile profile = game::load_profile(connection, env.user_id, env.now);
    return Day{game::load_day(connection, env.user_id, today),
               game::streak_on(profile.streak, today)};
  });
  int done = day.record.progress.cards_completed;
  std::string content = section_line("🔥", "Atividade diária") + "\n" +
                        progress_line("Hoje", std::min(done, game::kDailyTargetCards),
                                      game::kDailyTargetCards) +
                        "\n" +
                        stat_line({{"✅", "HOJE", done},
                                   {"🔥", "SEQ", day.streak},
                                   {"⏱", "MIN", day.record.progress.focus_minutes}});
  std::string summary;
  if (day.record.target_met) {
    summary = "Atividade de hoje cumprida: sua sequência está em " +
              count_of(static_cast<std::size_t>(day.streak), "dia", "dias") + ". ✅";
  } else if (day.streak > 0) {
    summary = "Conclua " + count_of(game::kDailyTargetCards - done, "tarefa", "tarefas") +
              " hoje para manter a sequência de " +
              count_of(static_cast<std::size_t>(day.streak), "dia", "dias") +
              ". Um dia em branco reinicia a sequência e seus pontos valem " +
              std::to_string(game::kPenaltyExpPercent) + "% por " +
              std::to_string(game::kPenaltySeconds / kHour) + " h.";
  } else {
    summary = "Conclua " + count_of(game::kDailyTargetCards - done, "tarefa", "tarefas") +
              " hoje para começar uma sequência.";
  }
  return {true, content, summary};
}

ToolResult active_penalties(const ToolEnv& env, const nlohmann::json&) {
  nlohmann::json penalties = env.database.read([&](storage::Connection& connection) {
    return game::penalties_json(connection, env.user_id, env.now);
  });
  if (penalties.empty()) {
    return {true, "Nenhum ajuste de progresso em vigor. ✅",
            "Nenhum ajuste em vigor: seus pontos valem por inteiro."};
  }
  std::string content = section_line("⚠️", "Ajustes de progresso");
  for (const nlohmann::json& penalty : penalties) {
    std::string line = "- " + std::string(penalty_label(penalty.value("penalty_type", "")));
    std::string effects = effects_text(penalty.value("effects", nlohmann::json::object()));
    if (!effects.empty()) line += ": " + effects;
    if (auto expires = common::parse_iso_instant(penalty.value("expires_at", ""))) {
      line += " · " + time_left(*expires - env.now);
    }
    content += "\n" + line;
  }
  return {true, content,
          count_of(penalties.size(), "ajuste de progresso em vigor",
                   "ajustes de progresso em vigor") +
              "."};
}

}  // namespace tevra::architect
