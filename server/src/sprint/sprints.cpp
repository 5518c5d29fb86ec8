/*
 * Finalises a sprint by moving every card in the Done list into a numbered sprint record, then
 * credits a bonus; recent lists past sprints. finalize reads the board and writes the sprint row,
 * then archives and links each card. It then counts the sprint for the profile, announces it, and
 * stores the bonus actually credited. recent reads the rows back, newest first.
 */
#include "sprint/sprints.hpp"

#include "board/changes.hpp"
#include "common/ids.hpp"
#include "common/time.hpp"
#include "game/profile_store.hpp"
#include "game/progress.hpp"

namespace tevra::sprint {

namespace {

constexpr std::string_view kBonusDetail = "Sprint finalizada: ";

// Numbers run per account. With no sprints MAX is NULL and COALESCE turns it into 0, so the first
// sprint is 1.
int next_number(storage::Connection& connection, std::string_view user_id) {
  auto query =
      connection.prepare("SELECT COALESCE(MAX(number), 0) + 1 FROM sprints WHERE user_id = ?");
  query.bind_all(user_id);
  query.step();
  return static_cast<int>(query.column_int(0));
}

}  // namespace

std::optional<Finalized> finalize(storage::Connection& connection, events::Outbox& outbox,
                                  std::string_view user_id, std::int64_t now) {
  // The id and number are taken before it is known whether there is anything to finalise. When
  // Done is empty they are dropped and nothing is written.
  Finalized sprint{common::random_uuid(), next_number(connection, user_id), {}, 0};
  for (board::Card& card : board::board_cards(connection, user_id)) {
    if (card.list == board::kDone) sprint.cards.push_back(std::move(card));
  }
  if (sprint.cards.empty()) return std::nullopt;

  // bonus_exp starts at 0 because the credited amount is only known after award_exp returns.
  connection
      .prepare(
          "INSERT INTO sprints (id, user_id, number, finalized_at, card_count, bonus_exp)"
          " VALUES (?, ?, ?, ?, ?, 0)")
      .bind_all(sprint.id, user_id, sprint.number, common::iso_utc_now(),
                static_cast<std::int64_t>(sprint.cards.size()))
      .run();
  for (const board::Card& card : sprint.cards) {
    board::archive_card(connection, outbox, user_id, card, false);
    connection.prepare("INSERT INTO sprint_cards (sprint_id, card_id) VALUES (?, ?)")
        .bind_all(sprint.id, card.id)
        .run();
  }
  game::count_finalized_sprint(connection, user_id, now);
  // The event carries the base bonus, for example 4 cards × kBonusPerCard 5 = 20, which can differ
  // from what award_exp then credits.
  outbox.add("SPRINT", "FINALIZED",
             {{"sprint_id", sprint.id},
              {"number", sprint.number},
              {"cards", sprint.cards.size()},
              {"bonus_exp_base", kBonusPerCard * static_cast<int>(sprint.cards.size())}});
  sprint.bonus_exp = game::award_exp(
      connection, outbox, user_id,
      {kSourceSprint, std::string(kBonusDetail) + std::to_string(sprint.number),
       kBonusPerCard * static_cast<int>(sprint.cards.size())},
      now);
  // The credited amount is stored so that recent and the returned value agree.
  connection.prepare("UPDATE sprints SET bonus_exp = ? WHERE id = ?")
      .bind_all(sprint.bonus_exp, sprint.id)
      .run();
  return sprint;
}

std::vector<Record> recent(storage::Connection& connection, std::string_view user_id, int limit) {
  auto query = connection.prepare(
      "SELECT number, finalized_at, card_count, bonus_exp FROM sprints WHERE user_id = ?"
      " ORDER BY number DESC LIMIT ?");
  query.bind_all(user_id, limit);
  std::vector<Record> records;
  while (query.step()) {
    records.push_back({static_cast<int>(query.column_int(0)), query.column_text(1),
                       static_cast<int>(query.column_int(2)),
                       static_cast<int>(query.column_int(3))});
  }
  return records;
}

}  // namespace tevra::sprint
