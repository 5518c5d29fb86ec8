/*
 * Turns an account's work into game effects inside the caller's transaction. Points go through
 * award_exp, which applies the lowest exp_percent among the penalties in force, raises exp_total,
 * adds to today's daily_activity row and exp_log, and emits EXP and threshold events. Completed
 * cards and focus minutes raise today's counters, then settle_day marks the target and the
 * challenge at most once each and advances the streak on the target. close_past_days runs once per
 * local day and turns a broken streak into a penalty row, whose JSON effects exp_percent_in_force
 * reads back.
 */
#include "game/progress.hpp"

#include <algorithm>

#include "common/dates.hpp"
#include "common/ids.hpp"
#include "common/time.hpp"
#include "game/profile_store.hpp"
#include "game/texts.hpp"

namespace tevra::game {

namespace {

// The key that insert_penalty writes into penalty effects and exp_percent_in_force reads.
constexpr std::string_view kExpPercentEffect = "exp_percent";

// Every daily counter update runs this first, because an UPDATE on a missing row would change
// nothing; an existing row is kept as it is.
void ensure_day(storage::Connection& connection, std::string_view user_id, std::string_view day) {
  connection.prepare("INSERT OR IGNORE INTO daily_activity (user_id, day) VALUES (?, ?)")
      .bind_all(user_id, day)
      .run();
}

// The lowest exp_percent among the penalties in force, 100 without one.
int exp_percent_in_force(storage::Connection& connection, std::string_view user_id,
                         std::int64_t now) {
  // Only penalties expiring strictly after now count.
  auto query =
      connection.prepare("SELECT effects FROM penalties WHERE user_id = ? AND expires_unix > ?");
  query.bind_all(user_id, now);
  int percent = 100;
  // Worked example: penalties holding 50 and 75 give 50. Effects that lack the key or hold a
  // non-integer are skipped, and parse throws on text that is not JSON.
  while (query.step()) {
    auto effects = nlohmann::json::parse(query.column_text(0));
    auto value = effects.find(kExpPercentEffect);
    if (value != effects.end() && value->is_number_integer()) {
      percent = std::min(percent, value->get<int>());
    }
  }
  return percent;
}

void add_threshold_events(events::Outbox& outbox, int from_level, int to_level) {
  // A jump over several levels yields one LEVEL.UP carrying both ends. RANK or CLASS events come
  // only when the two ends fall in different ranks or classes.
  if (to_level <= from_level) return;
  outbox.add("LEVEL", "UP", {{"from_level", from_level}, {"to_level", to_level}});
  if (rank_for_level(from_level) != rank_for_level(to_level)) {
    outbox.add("RANK", "UP",
               {{"from_rank", rank_for_level(from_level)}, {"to_rank", rank_for_level(to_level)}});
  }
  if (class_for_level(from_level) != class_for_level(to_level)) {
    outbox.add("CLASS", "UP",
               {{"from_class", class_for_level(from_level)},
                {"to_class", class_for_level(to_level)}});
  }
}

// Marks the target and the challenge met once the day's progress reaches
// them, with their events and the streak.
void settle_day(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
                std::string_view today, std::int64_t now) {
  // The counters are read after the caller's update, so the card or minutes just recorded count.
  DayRecord record = load_day(connection, user_id, today);
  // The target_met flag makes this fire once per day, and the streak moves only here.
  if (!record.target_met && daily_target_met(record.progress.cards_completed)) {
    connection.prepare("UPDATE daily_activity SET target_met = 1 WHERE user_id = ? AND day = ?")
        .bind_all(user_id, today)
        .run();
    Profile profile = load_profile(connection, user_id, now);
    profile.streak = streak_after_target(profile.streak, today);
    save_profile(connection, user_id, profile);
    outbox.add("DAILY", "TARGET_MET",
               {{"date", today},
                {"cards_completed", record.progress.cards_completed},
                {"streak_days", profile.streak.days}});
  }
  // The challenge is checked even when the target was met earlier the same day, and which
  // challenge applies depends on the day string.
  const Challenge& challenge = challenge_for_day(today);
  if (!record.challenge_met && challenge_progress(challenge, record.progress) >= challenge.target) {
    connection.prepare("UPDATE daily_activity SET challenge_met = 1 WHERE user_id = ? AND day = ?")
        .bind_all(user_id, today)
        .run();
    outbox.add("DESAFIO", "CONCLUIDO",
               {{"titulo", challenge.title}, {"date", today}, {"tipo", challenge.code}});
  }
}

void insert_penalty(storage::Connection& connection, events::Outbox& outbox,
                    std::string_view user_id, std::string_view penalty_type,
                    std::string_view triggered_by, std::int64_t now) {
  // The effect is fixed here: exp at kPenaltyExpPercent until now plus kPenaltySeconds.
  std::int64_t expires = now + kPenaltySeconds;
  nlohmann::json effects = {{kExpPercentEffect, kPenaltyExpPercent}};
  connection
      .prepare(
          "INSERT INTO penalties (id, user_id, penalty_type, triggered_by, effects, created_at,"
          " expires_unix) VALUES (?, ?, ?, ?, ?, ?, ?)")
      .bind_all(common::random_uuid(), user_id, penalty_type, triggered_by, effects.dump(),
                common::iso_utc(now), expires)
      .run();
  outbox.add("PENALTY", "APPLIED",
             {{"penalty_type", penalty_type},
              {"triggered_by", triggered_by},
              {"expires_at", common::iso_utc(expires)},
              {"effects", effects}});
}

}  // namespace

int award_exp(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
              const ExpAward& award, std::int64_t now) {
  // The penalty percent is applied first; if the result is 0 or less, nothing is written and no
  // event is sent.
  int amount =
      apply_exp_percent(award.base_amount, exp_percent_in_force(connection, user_id, now));
  if (amount <= 0) return 0;
  Profile profile = load_profile(connection, user_id, now);
  // The level before the credit is compared with the level after to decide the threshold events.
  int from_level = profile.level();
  profile.exp_total += amount;
  save_profile(connection, user_id, profile);

  // The day key uses local time, while exp_log stamps UTC.
  std::string today = common::local_day(now);
  ensure_day(connection, user_id, today);
  connection
      .prepare(
          "UPDATE daily_activity SET exp_gained = exp_gained + ? WHERE user_id = ? AND day = ?")
      .bind_all(amount, user_id, today)
      .run();
  connection
      .prepare(
          "INSERT INTO exp_log (user_id, created_at, amount, source, source_detail)"
          " VALUES (?, ?, ?, ?, ?)")
      .bind_all(user_id, common::iso_utc(now), amount, award.source, award.source_detail)
      .run();
  // exp_total in the event is the total after this credit.
  outbox.add("EXP", "GAINED",
             {{"amount", amount},
              {"source", award.source},
              {"source_detail", award.source_detail},
              {"exp_total", profile.exp_total}});
  add_threshold_events(outbox, from_level, profile.level());
  return amount;
}

StaminaSpend spend_stamina(storage::Connection& connection, events::Outbox& outbox,
                           std::string_view user_id, int cost, std::int64_t now) {
  Profile profile = load_profile(connection, user_id, now);
  int maximum = stamina_max(profile.level());
  // The overload taking the energy state decides. It yields nothing when the cost is more than is
  // available, and then nothing is saved and the current amount is reported.
  auto after = game::spend_stamina(profile.stamina, maximum, cost, now);
  if (!after) return {false, stamina_current(profile.stamina, maximum, now), maximum};
  profile.stamina = *after;
  save_profile(connection, user_id, profile);
  outbox.add("STAMINA", "SPENT",
             {{"amount", cost}, {"stamina_current", after->stored}, {"stamina_max", maximum}});
  return {true, after->stored, maximum};
}

void record_card_completed(storage::Connection& connection, events::Outbox& outbox,
                           std::string_view user_id, std::optional<int> difficulty,
                           std::int64_t now) {
  std::string today = common::local_day(now);
  ensure_day(connection, user_id, today);
  // A missing difficulty counts as not hard. A hard card adds 1 to both counters; any other card
  // adds only to cards_completed.
  int hard = difficulty && *difficulty >= kHardCardDifficulty ? 1 : 0;
  connection
      .prepare(
          "UPDATE daily_activity SET cards_completed = cards_completed + 1,"
          " hard_cards_completed = hard_cards_completed + ? WHERE user_id = ? AND day = ?")
      .bind_all(hard, user_id, today)
      .run();
  settle_day(connection, outbox, user_id, today, now);
}

void record_focus_minutes(storage::Connection& connection, events::Outbox& outbox,
                          std::string_view user_id, int minutes, std::int64_t now) {
  std::string today = common::local_day(now);
  ensure_day(connection, user_id, today);
  // Minutes are added as given; complete_session skips this call for zero minutes.
  connection
      .prepare(
          "UPDATE daily_activity SET focus_minutes = focus_minutes + ?"
          " WHERE user_id = ? AND day = ?")
      .bind_all(minutes, user_id, today)
      .run();
  settle_day(connection, outbox, user_id, today, now);
}

DayRecord load_day(storage::Connection& connection, std::string_view user_id,
                   std::string_view day) {
  auto query = connection.prepare(
      "SELECT cards_completed, hard_cards_completed, focus_minutes, exp_gained, target_met,"
      " challenge_met, challenge_claimed FROM daily_activity WHERE user_id = ? AND day = ?");
  query.bind_all(user_id, day);
  DayRecord record;
  // With no row for the day, a default record with every flag false comes back, and nothing is
  // written.
  if (!query.step()) return record;
  record.progress = {static_cast<int>(query.column_int(0)), static_cast<int>(query.column_int(1)),
                     static_cast<int>(query.column_int(2))};
  record.exp_gained = static_cast<int>(query.column_int(3));
  record.target_met = query.column_int(4) != 0;
  record.challenge_met = query.column_int(5) != 0;
  record.challenge_claimed = query.column_int(6) != 0;
  return record;
}

nlohmann::json daily_json(std::string_view day, const DayRecord& record) {
  return {{"date", day},
          {"cards_completed", record.progress.cards_completed},
          {"focus_minutes", record.progress.focus_minutes},
          {"exp_gained", record.exp_gained},
          {"target_cards", kDailyTargetCards},
          {"target_met", record.target_met}};
}

nlohmann::json challenge_json(std::string_view day, const DayRecord& record) {
  const Challenge& challenge = challenge_for_day(day);
  // Progress is capped at the target, so with a target of 3 and 5 done the app sees 3.
  return {{"date", day},
          {"desafio",
           {{"tipo", challenge.code},
            {"titulo", challenge.title},
            {"progresso", std::min(challenge.target, challenge_progress(challenge, record.progress))},
            {"alvo", challenge.target},
            {"recompensa_exp", challenge.reward_exp}}},
          {"concluido", record.challenge_met},
          {"recompensa_reivindicada", record.challenge_claimed}};
}

bool claim_challenge(storage::Connection& connection, events::Outbox& outbox,
                     std::string_view user_id, std::int64_t now) {
  std::string today = common::local_day(now);
  DayRecord record = load_day(connection, user_id, today);
  // Order of checks: not met gives false; already claimed gives true with no second award.
  if (!record.challenge_met) return false;
  if (record.challenge_claimed) return true;
  // The claim is marked before awarding. The award goes through award_exp, so a penalty in force
  // lowers it and can make it 0 while the claim still stands.
  connection
      .prepare("UPDATE daily_activity SET challenge_claimed = 1 WHERE user_id = ? AND day = ?")
      .bind_all(user_id, today)
      .run();
  const Challenge& challenge = challenge_for_day(today);
  award_exp(connection, outbox, user_id,
            {kSourceChallenge, std::string(texts::kChallengeRewardDetail) + std::string(challenge.title),
             challenge.reward_exp},
            now);
  return true;
}

int close_past_days(storage::Connection& connection, events::Outbox& outbox,
                    std::string_view user_id, std::int64_t now) {
  std::string today = common::local_day(now);
  Profile profile = load_profile(connection, user_id, now);
  // An optional equals today only when it is set, so a first call goes on. Later calls on the same
  // local day return 0 and write nothing.
  if (profile.last_sync_day == today) return 0;
  int applied = 0;
  // Broken means a positive stored streak that streak_on reads as 0 for today.
  if (profile.streak.days > 0 && streak_on(profile.streak, today) == 0) {
    int previous = profile.streak.days;
    profile.streak = {};
    outbox.add("DAILY", "STREAK_BROKEN", {{"previous_streak", previous}});
    // The penalty is inserted directly rather than through apply_penalty_once, so no check is made
    // for one of the same type already in force. The once-per-day guard above limits it to one per
    // day.
    insert_penalty(connection, outbox, user_id, kPenaltyDailyFailure, texts::kStreakBrokenTrigger,
                   now);
    applied = 1;
  }
  // Saved even when nothing broke, to mark the day as closed.
  profile.last_sync_day = today;
  save_profile(connection, user_id, profile);
  return applied;
}

bool apply_penalty_once(storage::Connection& connection, events::Outbox& outbox,
                        std::string_view user_id, std::string_view penalty_type,
                        std::string_view triggered_by, std::int64_t now) {
  // Only a penalty of the same type still running blocks the new one; other types do not.
  auto in_force = connection.prepare(
      "SELECT 1 FROM penalties WHERE user_id = ? AND penalty_type = ? AND expires_unix > ?");
  in_force.bind_all(user_id, penalty_type, now);
  if (in_force.step()) return false;
  insert_penalty(connection, outbox, user_id, penalty_type, triggered_by, now);
  return true;
}

nlohmann::json penalties_json(storage::Connection& connection, std::string_view user_id,
                              std::int64_t now) {
  // Expired rows are left out but not deleted. expires_at is rebuilt from the stored Unix seconds.
  auto query = connection.prepare(
      "SELECT id, penalty_type, triggered_by, effects, created_at, expires_unix FROM penalties"
      " WHERE user_id = ? AND expires_unix > ? ORDER BY created_at DESC");
  query.bind_all(user_id, now);
  nlohmann::json list = nlohmann::json::array();
  while (query.step()) {
    list.push_back({{"id", query.column_text(0)},
                    {"penalty_type", query.column_text(1)},
                    {"triggered_by", query.column_text(2)},
                    {"effects", nlohmann::json::parse(query.column_text(3))},
                    {"created_at", query.column_text(4)},
                    {"expires_at", common::iso_utc(query.column_int(5))}});
  }
  return list;
}

}  // namespace tevra::game
