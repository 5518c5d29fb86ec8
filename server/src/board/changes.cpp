/*
 * Applies board changes inside the caller's transaction and queues their events in the outbox.
 * Most changes update rows, refresh updated_at through touch, and reload the card through
 * find_card so the caller gets what is actually stored. create_card spends stamina before
 * inserting anything. move_card detects a card's first arrival in "Done" and triggers its rewards.
 * CardPlacer keeps prepared statements for many insertions and resets each one before and after
 * use so they can be reused.
 */
#include "board/changes.hpp"

#include <algorithm>
#include <stdexcept>

#include "board/queries.hpp"
#include "common/ids.hpp"
#include "common/time.hpp"
#include "game/progress.hpp"
#include "game/rules.hpp"
#include "game/texts.hpp"

namespace tevra::board {

namespace {

// Callers load the card earlier in the same transaction, so not finding it again is treated as a
// program error, not a 404. Because find_card hides archived cards, reload only works on cards
// that are not archived.
Card reload(storage::Connection& connection, std::string_view user_id, std::string_view card_id) {
  auto card = find_card(connection, user_id, card_id);
  if (!card) throw std::logic_error("a card changed inside its transaction vanished");
  return *std::move(card);
}

// Matches on the card id alone; callers pass cards already loaded for the account.
void touch(storage::Connection& connection, std::string_view card_id) {
  connection.prepare("UPDATE cards SET updated_at = ? WHERE id = ?")
      .bind_all(common::iso_utc_now(), card_id)
      .run();
}

// fields is the JSON array of changed field names, such as ["title", "due"].
void announce_update(events::Outbox& outbox, const Card& card, nlohmann::json fields) {
  outbox.add("CARD", "UPDATED",
             {{"card_id", card.id}, {"name", card.title}, {"fields", std::move(fields)}});
}

// Points are computed once, so the COMPLETED event and the experience award always carry the same
// number. The COMPLETED event is queued before the events that award_exp and record_card_completed
// add.
void reward_completion(storage::Connection& connection, events::Outbox& outbox,
                       std::string_view user_id, const Card& card, std::int64_t now) {
  int points = game::points_for_card(card.difficulty);
  outbox.add("CARD", "COMPLETED",
             {{"card_id", card.id},
              {"name", card.title},
              {"difficulty", card.difficulty ? nlohmann::json(*card.difficulty) : nlohmann::json()},
              {"points", points}});
  game::award_exp(connection, outbox, user_id,
                  {game::kSourceCard, std::string(game::texts::kCardCompletedDetail) + card.title,
                   points},
                  now);
  game::record_card_completed(connection, outbox, user_id, card.difficulty, now);
}

// Columns and placeholders are in the order that insert_card and CardPlacer::place bind them.
constexpr std::string_view kInsertCard =
    "INSERT INTO cards (id, user_id, title, list, position, difficulty, created_at, updated_at)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
constexpr std::string_view kInsertLabel =
    "INSERT INTO board_labels (id, user_id, name, created_at) VALUES (?, ?, ?, ?)";
// Plain insert for add_label, which checks presence first; CardPlacer appends ON CONFLICT DO
// NOTHING to get a tolerant version of the same statement.
constexpr std::string_view kLinkLabel = "INSERT INTO card_labels (card_id, label_id) VALUES (?, ?)";

void announce_created(events::Outbox& outbox, std::string_view id, const NewCard& card,
                      int stamina_cost) {
  outbox.add("CARD", "CREATED",
             {{"card_id", id},
              {"name", card.title},
              {"list", card.list},
              {"difficulty", card.difficulty},
              {"stamina_cost", stamina_cost}});
}

void announce_label_created(events::Outbox& outbox, const Label& label) {
  outbox.add("LABEL", "CREATED", {{"label_id", label.id}, {"name", label.name}});
}

// The top position is computed before the insert runs, so the new card is not counted in it. If
// the list's lowest position is 0, the card gets −1.
Card insert_card(storage::Connection& connection, events::Outbox& outbox,
                 std::string_view user_id, const NewCard& card, int stamina_cost) {
  std::string id = common::random_uuid();
  std::string now = common::iso_utc_now();
  connection.prepare(kInsertCard)
      .bind_all(id, user_id, card.title, card.list,
                position_in(connection, user_id, card.list, Placement::top), card.difficulty, now,
                now)
      .run();
  announce_created(outbox, id, card, stamina_cost);
  // Reloading returns the stored row, including timestamps and an empty label list.
  return reload(connection, user_id, id);
}

}  // namespace

Creation create_card(storage::Connection& connection, events::Outbox& outbox,
                     std::string_view user_id, const NewCard& card, std::int64_t now) {
  // The cost is computed before spending, so it can be reported as "needed" even when the spend
  // fails.
  int cost = game::stamina_cost(card.difficulty);
  auto stamina = game::spend_stamina(connection, outbox, user_id, cost, now);
  // The spend result is returned so the route can report current stamina; no card row is written.
  if (!stamina.spent) return {std::nullopt, stamina, cost};
  Card created = insert_card(connection, outbox, user_id, card, cost);
  // Setting the deadline goes through edit_card with announce false. That also runs touch, so
  // updated_at can end up later than created_at.
  if (card.due) {
    // The deadline rides on the creation: it is not announced as an edit.
    created = edit_card(connection, outbox, user_id, created,
                        {.due = std::optional<std::string>(*card.due)}, false);
  }
  return {std::move(created), stamina, cost};
}

// Each statement is prepared once here and reused by every place call on this connection.
CardPlacer::CardPlacer(storage::Connection& connection)
    : top_position_(connection.prepare(kTopPosition)),
      insert_card_(connection.prepare(kInsertCard)),
      find_label_(connection.prepare(kFindLabelByName)),
      insert_label_(connection.prepare(kInsertLabel)),
      // A label named twice goes on the card once.
      link_label_(connection.prepare(std::string(kLinkLabel) + " ON CONFLICT DO NOTHING")) {}

std::string CardPlacer::place(events::Outbox& outbox, std::string_view user_id,
                              const NewCard& card, std::span<const std::string> labels) {
  // Resetting first clears any state left by an earlier call; the reset after reading frees the
  // statement for the next one.
  top_position_.reset();
  top_position_.bind_all(user_id, card.list);
  top_position_.step();
  std::int64_t position = top_position_.column_int(0);
  top_position_.reset();

  std::string id = common::random_uuid();
  std::string now = common::iso_utc_now();
  insert_card_.reset();
  insert_card_.bind_all(id, user_id, card.title, card.list, position, card.difficulty, now, now)
      .run();
  // Placed cards are announced with a stamina cost of 0.
  announce_created(outbox, id, card, 0);
  // A name repeated in labels resolves to the same id, and the ON CONFLICT clause makes the second
  // link a no-op. A label created earlier in this transaction is found by later lookups.
  for (const std::string& name : labels) {
    std::string label_id = label_named(outbox, user_id, name);
    link_label_.reset();
    link_label_.bind_all(id, label_id).run();
  }
  return id;
}

// Returns the id of the existing label with that name, ignoring ASCII case, or creates one with no
// color and announces it.
std::string CardPlacer::label_named(events::Outbox& outbox, std::string_view user_id,
                                    std::string_view name) {
  find_label_.reset();
  find_label_.bind_all(user_id, name);
  if (find_label_.step()) {
    std::string id = find_label_.column_text(0);
    find_label_.reset();
    return id;
  }
  Label label{common::random_uuid(), std::string(name), std::nullopt};
  insert_label_.reset();
  insert_label_.bind_all(label.id, user_id, label.name, common::iso_utc_now()).run();
  announce_label_created(outbox, label);
  return label.id;
}

Card move_card(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
               const Card& card, const Move& move, bool announce, std::int64_t now) {
  // The position is computed while the card is still in its old list. When moving within the same
  // list, its own position counts, so moving a card that is already last to the bottom gives MAX +
  // 1.
  std::int64_t position = position_in(connection, user_id, move.list, move.placement);
  connection
      .prepare("UPDATE cards SET list = ?, position = ?, updated_at = ? WHERE id = ? AND user_id = ?")
      .bind_all(move.list, position, common::iso_utc_now(), card.id, user_id)
      .run();
  // Judged from the snapshot taken before the move. A card that already has completed_at earns
  // nothing on later moves into "Done".
  bool first_completion = move.list == kDone && !card.completed_at;
  if (first_completion) {
    // completed_at is wall-clock ISO text, while completed_unix takes the caller's now, which the
    // completion counters compare against.
    connection
        .prepare("UPDATE cards SET completed_at = ?, completed_unix = ? WHERE id = ?")
        .bind_all(common::iso_utc_now(), now, card.id)
        .run();
  }
  // MOVED is queued before the completion events, so it appears first in the outbox.
  if (announce) {
    outbox.add("CARD", "MOVED",
               {{"card_id", card.id},
                {"name", card.title},
                {"from_list", card.list},
                {"to_list", move.list},
                {"source", move.source}});
  }
  // Rewards use the pre-move snapshot's title and difficulty.
  if (first_completion) reward_completion(connection, outbox, user_id, card, now);
  return reload(connection, user_id, card.id);
}

Card edit_card(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
               const Card& card, const CardEdit& edit, bool announce) {
  // Each field present gets its own UPDATE, and its name is added to fields for the event.
  nlohmann::json fields = nlohmann::json::array();
  if (edit.title) {
    connection.prepare("UPDATE cards SET title = ? WHERE id = ?").bind_all(*edit.title, card.id).run();
    fields.push_back("title");
  }
  if (edit.difficulty) {
    connection.prepare("UPDATE cards SET difficulty = ? WHERE id = ?")
        .bind_all(*edit.difficulty, card.id)
        .run();
    fields.push_back("difficulty");
  }
  if (edit.desc) {
    connection.prepare("UPDATE cards SET description = ? WHERE id = ?")
        .bind_all(*edit.desc, card.id)
        .run();
    fields.push_back("desc");
  }
  // The outer optional means "change the deadline"; an empty inner value writes NULL to clear it.
  if (edit.due) {
    auto update = connection.prepare("UPDATE cards SET due = ? WHERE id = ?");
    if (*edit.due) {
      update.bind_all(**edit.due, card.id);
    } else {
      update.bind_all(storage::Null{}, card.id);
    }
    update.run();
    fields.push_back("due");
  }
  // With no fields present there is no write, no touch and no event, and the input card is
  // returned unchanged.
  if (fields.empty()) return card;
  touch(connection, card.id);
  Card updated = reload(connection, user_id, card.id);
  // The event uses the reloaded card, so a renamed card is announced under its new title.
  if (announce) announce_update(outbox, updated, std::move(fields));
  return updated;
}

// No reload happens here, because once archived the card is invisible to find_card and
// board_cards.
void archive_card(storage::Connection& connection, events::Outbox& outbox,
                  std::string_view user_id, const Card& card, bool announce) {
  connection.prepare("UPDATE cards SET archived_at = ? WHERE id = ? AND user_id = ?")
      .bind_all(common::iso_utc_now(), card.id, user_id)
      .run();
  if (announce) outbox.add("CARD", "ARCHIVED", {{"card_id", card.id}, {"name", card.title}});
}

Label add_label(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
                const Card& card, std::string_view name, bool announce) {
  // The lookup ignores ASCII case, so adding "bug" when "Bug" exists reuses "Bug" and returns it.
  auto label = find_label_by_name(connection, user_id, name);
  if (!label) {
    label = Label{common::random_uuid(), std::string(name), std::nullopt};
    connection.prepare(kInsertLabel)
        .bind_all(label->id, user_id, label->name, common::iso_utc_now())
        .run();
    announce_label_created(outbox, *label);
  }
  // Presence is checked against card.labels as it was loaded, not re-queried.
  bool present = std::any_of(card.labels.begin(), card.labels.end(),
                             [&](const Label& on_card) { return on_card.id == label->id; });
  if (!present) {
    connection.prepare(kLinkLabel)
        .bind_all(card.id, label->id)
        .run();
    touch(connection, card.id);
    // The event carries the card as it was passed in.
    if (announce) announce_update(outbox, card, {"labels"});
  }
  // The label is returned whether or not it was newly linked, so repeating the request gives the
  // same answer.
  return *label;
}

bool remove_label(storage::Connection& connection, events::Outbox& outbox, const Card& card,
                  const Label& label, bool announce) {
  bool present = std::any_of(card.labels.begin(), card.labels.end(),
                             [&](const Label& on_card) { return on_card.id == label.id; });
  // A missing link causes no write, touch or event.
  if (!present) return false;
  connection.prepare("DELETE FROM card_labels WHERE card_id = ? AND label_id = ?")
      .bind_all(card.id, label.id)
      .run();
  touch(connection, card.id);
  if (announce) announce_update(outbox, card, {"labels"});
  return true;
}

Card add_minutes(storage::Connection& connection, std::string_view user_id, const Card& card,
                 int minutes) {
  // The addition happens in SQL on the stored value rather than on card.minutes.
  connection
      .prepare("UPDATE cards SET minutes = minutes + ?, updated_at = ? WHERE id = ? AND user_id = ?")
      .bind_all(minutes, common::iso_utc_now(), card.id, user_id)
      .run();
  return reload(connection, user_id, card.id);
}

}  // namespace tevra::board
