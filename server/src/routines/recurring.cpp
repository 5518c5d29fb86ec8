/*
 * Stores recurring quests and settles them day by day for one account, reporting each change as an
 * outbox event. create_recurring fixes progress_total as the number of due days in the schedule.
 * Settlement::settle first marks as kept the OPEN days whose cards were completed and credits
 * them. It then marks the earlier OPEN days missed, and closes or places a card for each active
 * quest not yet settled today. Settlement prepares each statement once and keeps it in an optional
 * slot, which ready() rewinds before each use.
 */
#include "routines/recurring.hpp"

#include <algorithm>
#include <vector>

#include "board/changes.hpp"
#include "common/dates.hpp"
#include "common/ids.hpp"
#include "common/time.hpp"
#include "game/progress.hpp"
#include "game/quests.hpp"
#include "routines/recurrence.hpp"
#include "routines/texts.hpp"

namespace tevra::routines {

namespace {

constexpr std::string_view kSourceRoutineDay = "recurring_day";
constexpr std::string_view kPenaltyInactivity = "INACTIVITY";

// Starts from the account's own quests (CROSS JOIN fixes the loop order):
// starting from every OPEN day of every account made the roll-over quadratic.
constexpr std::string_view kDoneDays =
    "SELECT d.quest_id, d.day FROM recurring_quests q"
    " CROSS JOIN recurring_days d ON d.quest_id = q.id JOIN cards c ON c.id = d.card_id"
    " WHERE q.user_id = ? AND d.state = 'OPEN' AND c.completed_at IS NOT NULL";
// The OPEN guard with RETURNING lets only one caller turn a given day KEPT; a second caller gets
// no row.
constexpr std::string_view kKeepDay =
    "UPDATE recurring_days SET state = 'KEPT'"
    " WHERE quest_id = ? AND day = ? AND state = 'OPEN' RETURNING day";
// Returns the new count along with what the events and the experience award need.
constexpr std::string_view kCountDay =
    "UPDATE recurring_quests SET progress_current = progress_current + 1 WHERE id = ?"
    " RETURNING title, progress_current, progress_total, reward_exp_per_day";
// Strictly before today, so today's open day stays open until the next day's settlement. The inner
// select fetches each row's quest title for the event and the penalty text.
constexpr std::string_view kMissDays =
    "UPDATE recurring_days SET state = 'MISSED' WHERE state = 'OPEN' AND day < ?"
    " AND quest_id IN (SELECT id FROM recurring_quests WHERE user_id = ?)"
    " RETURNING quest_id, day, (SELECT title FROM recurring_quests WHERE id = quest_id)";
// A NULL settled_day means never settled. Comparing with today lets each quest through once per
// day, after which kMarkSettled sets it to today.
constexpr std::string_view kQuestsToSettle =
    "SELECT id, title, recurrence, custom_days, start_date, end_date, card_difficulty,"
    " card_name_template, card_labels, progress_current, progress_total"
    " FROM recurring_quests"
    " WHERE user_id = ? AND status = 'ACTIVE' AND (settled_day IS NULL OR settled_day < ?)";
constexpr std::string_view kDayExists =
    "SELECT 1 FROM recurring_days WHERE quest_id = ? AND day = ?";
constexpr std::string_view kInsertDay =
    "INSERT INTO recurring_days (quest_id, day, card_id, state) VALUES (?, ?, ?, 'OPEN')";
constexpr std::string_view kMarkSettled =
    "UPDATE recurring_quests SET settled_day = ? WHERE id = ?";

// Runs a statement with RETURNING to its end, keeping the first row's text
// columns; nothing when no row changed.
std::optional<std::vector<std::string>> returning(storage::Statement& statement, int columns) {
  // Keeps stepping after the first row so the statement runs through every matching row. A NULL
  // column becomes an empty string.
  std::optional<std::vector<std::string>> first;
  while (statement.step()) {
    if (first) continue;
    first.emplace();
    for (int column = 0; column < columns; ++column) {
      first->push_back(statement.column_is_null(column) ? std::string()
                                                        : statement.column_text(column));
    }
  }
  return first;
}

void complete_if_done(storage::Connection& connection, events::Outbox& outbox,
                      std::string_view quest_id, std::string_view title, int current, int total) {
  // A quest with no due days is never completed here; with 30 of 30 days kept it is.
  if (total <= 0 || current < total) return;
  // The status guard leaves quests that are already COMPLETED or EXPIRED alone, so the event is
  // sent only for a real change.
  auto changed = returning(
      connection
          .prepare(
              "UPDATE recurring_quests SET status = 'COMPLETED'"
              " WHERE id = ? AND status IN ('ACTIVE', 'PAUSED') RETURNING id")
          .bind_all(quest_id),
      1);
  if (changed) outbox.add("QUEST", "RECURRING_COMPLETED", {{"quest_id", quest_id}, {"title", title}});
}

}  // namespace

bool is_recurring_status(std::string_view status) {
  return std::find(std::begin(kRecurringStatuses), std::end(kRecurringStatuses), status) !=
         std::end(kRecurringStatuses);
}

std::string create_recurring(storage::Connection& connection, events::Outbox& outbox,
                             std::string_view user_id, const Suggestion& suggestion,
                             std::string_view start_day,
                             const std::optional<std::string>& wish_id) {
  // The schedule exists only to count due days for progress_total: DAILY for 30 days gives 30,
  // WEEKLY for 14 days gives 2.
  Schedule schedule{suggestion.recurrence, suggestion.custom_days, std::string(start_day),
                    end_date_for(start_day, suggestion.duration_days)};
  std::string id = common::random_uuid();
  auto insert = connection.prepare(
      "INSERT INTO recurring_quests (id, user_id, title, description, status, recurrence,"
      " objective_per_day, card_difficulty, card_name_template, card_labels, start_date, end_date,"
      " progress_current, progress_total, created_at, custom_days, reward_exp_per_day, wish_id)"
      " VALUES (?, ?, ?, ?, 'ACTIVE', ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)");
  // The wish_id slot, parameter 16, is bound to NULL first and replaced just below when a wish is
  // given.
  insert.bind_all(id, user_id, suggestion.title, suggestion.description, suggestion.recurrence,
                  suggestion.objective_per_day, suggestion.card_difficulty,
                  suggestion.card_name_template, nlohmann::json(suggestion.card_labels).dump(),
                  schedule.start_date, schedule.end_date, due_day_count(schedule),
                  common::iso_utc_now(), nlohmann::json(suggestion.custom_days).dump(),
                  suggestion.reward_exp_per_day, storage::Null{});
  if (wish_id) insert.bind(16, std::string_view(*wish_id));
  insert.run();
  outbox.add("QUEST", "RECURRING_CREATED",
             {{"quest_id", id}, {"title", suggestion.title}, {"recurrence", suggestion.recurrence}});
  return id;
}

bool set_recurring_status(storage::Connection& connection, events::Outbox& outbox,
                          std::string_view user_id, std::string_view quest_id,
                          std::string_view status) {
  // Matches on user_id too, so another account's quest is untouched and the call returns false.
  // RETURNING title shows whether a row matched and supplies the event's title.
  auto changed = returning(
      connection
          .prepare(
              "UPDATE recurring_quests SET status = ? WHERE id = ? AND user_id = ? RETURNING title")
          .bind_all(status, quest_id, user_id),
      1);
  if (!changed) return false;
  const std::string& title = changed->at(0);
  outbox.add("QUEST", status == "COMPLETED" ? "RECURRING_COMPLETED" : "RECURRING_STATUS",
             {{"quest_id", quest_id}, {"title", title}, {"status", status}});
  return true;
}

bool delete_recurring(storage::Connection& connection, events::Outbox& outbox,
                      std::string_view user_id, std::string_view quest_id) {
  auto deleted = returning(
      connection.prepare("DELETE FROM recurring_quests WHERE id = ? AND user_id = ? RETURNING title")
          .bind_all(quest_id, user_id),
      1);
  if (!deleted) return false;
  outbox.add("QUEST", "RECURRING_DELETED", {{"quest_id", quest_id}, {"title", deleted->at(0)}});
  return true;
}

nlohmann::json recurring_json(storage::Connection& connection, std::string_view user_id,
                              std::string_view quest_id) {
  // Linear search over all of the user's quests. It returns JSON null when none has this id.
  for (auto& quest : game::recurring_quests_json(connection, user_id, std::nullopt)) {
    if (quest["id"] == quest_id) return quest;
  }
  return nullptr;
}

struct Settlement::QuestDay {
  std::string quest_id;
  std::string day;
};

struct Settlement::ActiveQuest {
  std::string id;
  std::string title;
  Schedule schedule;
  int difficulty;
  std::string card_name;
  std::vector<std::string> labels;
  int progress_current;
  int progress_total;
};

Settlement::Settlement(storage::Connection& connection) : connection_(connection) {}

storage::Statement& Settlement::ready(std::optional<storage::Statement>& slot,
                                      std::string_view sql) {
  // Prepared on first use and reused for the rest of this Settlement's life.
  if (!slot) slot.emplace(connection_.prepare(sql));
  slot->reset();
  return *slot;
}

SettleCount Settlement::settle(events::Outbox& outbox, std::string_view user_id,
                               std::string_view today, std::int64_t now) {
  SettleCount count;
  // Keeping runs before missing, so a past day whose card was completed is credited rather than
  // turned MISSED.
  count.kept = keep_done_days(outbox, user_id, now);
  count.missed = miss_past_days(outbox, user_id, today, now);
  for (const ActiveQuest& quest : quests_to_settle(user_id, today)) {
    // A quest past its end date is closed instead of placed: COMPLETED when every due day was
    // kept, EXPIRED otherwise. Either way an event goes through set_recurring_status.
    if (std::string_view(quest.schedule.end_date) < today) {
      bool done = quest.progress_total > 0 && quest.progress_current >= quest.progress_total;
      set_recurring_status(connection_, outbox, user_id, quest.id, done ? "COMPLETED" : "EXPIRED");
    } else if (is_due(quest.schedule, today) && place_day(outbox, user_id, quest, today)) {
      ++count.placed;
    }
    // Marked settled even when nothing was placed, so a second settlement on the same day skips
    // the quest.
    ready(mark_settled_, kMarkSettled).bind_all(today, quest.id).run();
  }
  return count;
}

int Settlement::keep_done_days(events::Outbox& outbox, std::string_view user_id,
                               std::int64_t now) {
  // All rows are read before any update, so the query is never stepped while keep_day changes the
  // tables it reads.
  storage::Statement& query = ready(done_days_, kDoneDays);
  query.bind_all(user_id);
  std::vector<QuestDay> done;
  while (query.step()) done.push_back({query.column_text(0), query.column_text(1)});
  int kept = 0;
  for (const QuestDay& day : done) kept += keep_day(outbox, user_id, day, now) ? 1 : 0;
  return kept;
}

// Marks an OPEN day KEPT and credits it; false when another request got
// there first.
bool Settlement::keep_day(events::Outbox& outbox, std::string_view user_id, const QuestDay& open,
                          std::int64_t now) {
  if (!returning(ready(keep_day_, kKeepDay).bind_all(open.quest_id, open.day), 1)) return false;
  // Credits one progress step; the fourth returned column is the experience for one kept day,
  // passed to award_exp below.
  auto quest = returning(ready(count_day_, kCountDay).bind_all(open.quest_id), 4);
  const std::string& title = quest->at(0);
  int current = std::stoi(quest->at(1));
  int total = std::stoi(quest->at(2));
  outbox.add("QUEST", "RECURRING_DAY_COMPLETED",
             {{"quest_id", open.quest_id}, {"title", title}, {"day", open.day}});
  game::award_exp(connection_, outbox, user_id,
                  {kSourceRoutineDay, std::string(texts::kRoutineDayDetail) + title,
                   std::stoi(quest->at(3))},
                  now);
  outbox.add("QUEST", "RECURRING_PROGRESS",
             {{"quest_id", open.quest_id},
              {"title", title},
              {"progress_current", current},
              {"progress_total", total}});
  // Completion is checked after each kept day, so the last due day closes the quest without
  // waiting for its end date.
  complete_if_done(connection_, outbox, open.quest_id, title, current, total);
  return true;
}

int Settlement::miss_past_days(events::Outbox& outbox, std::string_view user_id,
                               std::string_view today, std::int64_t now) {
  storage::Statement& query = ready(miss_days_, kMissDays);
  query.bind_all(today, user_id);
  std::vector<std::vector<std::string>> missed;
  while (query.step()) {
    missed.push_back({query.column_text(0), query.column_text(1), query.column_text(2)});
  }
  for (const auto& day : missed) {
    outbox.add("QUEST", "RECURRING_DAY_MISSED",
               {{"quest_id", day[0]}, {"day", day[1]}, {"title", day[2]}});
  }
  // One penalty call per settlement, however many days were missed, naming the first missed
  // quest's title in its text.
  if (!missed.empty()) {
    game::apply_penalty_once(connection_, outbox, user_id, kPenaltyInactivity,
                             std::string(texts::kMissedDayTrigger) + "“" + missed.front()[2] + "”.",
                             now);
  }
  return static_cast<int>(missed.size());
}

std::vector<Settlement::ActiveQuest> Settlement::quests_to_settle(std::string_view user_id,
                                                      std::string_view today) {
  storage::Statement& query = ready(quests_to_settle_, kQuestsToSettle);
  query.bind_all(user_id, today);
  std::vector<ActiveQuest> quests;
  while (query.step()) {
    // A NULL difficulty counts as 1; custom_days and card_labels are stored as JSON arrays and
    // parsed back here.
    ActiveQuest quest{query.column_text(0),
                      query.column_text(1),
                      {query.column_text(2),
                       nlohmann::json::parse(query.column_text(3)).get<std::vector<int>>(),
                       query.column_text(4), query.column_text(5)},
                      query.column_is_null(6) ? 1 : static_cast<int>(query.column_int(6)),
                      query.column_text(7),
                      nlohmann::json::parse(query.column_text(8)).get<std::vector<std::string>>(),
                      static_cast<int>(query.column_int(9)),
                      static_cast<int>(query.column_int(10))};
    // An empty card name template falls back to the quest title.
    if (quest.card_name.empty()) quest.card_name = quest.title;
    quests.push_back(std::move(quest));
  }
  return quests;
}

bool Settlement::place_day(events::Outbox& outbox, std::string_view user_id,
                           const ActiveQuest& quest, std::string_view today) {
  storage::Statement& exists = ready(day_exists_, kDayExists);
  exists.bind_all(quest.id, today);
  // An existing row for this quest and day means its card is already on the board, so no second
  // card is made. The statement is reset so its read does not stay open.
  bool placed_before = exists.step();
  exists.reset();
  if (placed_before) return false;
  // The card placer is built only when the first card is actually placed.
  if (!placer_) placer_.emplace(connection_);
  std::string card_id = placer_->place(
      outbox, user_id,
      {.title = quest.card_name, .difficulty = quest.difficulty, .list = std::string(board::kToDo)},
      quest.labels);
  ready(insert_day_, kInsertDay).bind_all(quest.id, today, card_id).run();
  outbox.add("QUEST", "RECURRING_DAY_MATERIALIZED",
             {{"quest_id", quest.id}, {"title", quest.title}, {"card_id", card_id}, {"day", today}});
  return true;
}

SettleCount settle_account(storage::Connection& connection, events::Outbox& outbox,
                           std::string_view user_id, std::string_view today, std::int64_t now) {
  // A fresh Settlement per call, so its prepared statements last for this one settlement only.
  return Settlement(connection).settle(outbox, user_id, today, now);
}

}  // namespace tevra::routines
