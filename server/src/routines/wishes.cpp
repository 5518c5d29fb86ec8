/*
 * Stores wishes per account and links each one to the recurring quests of its plan. Creating a
 * wish writes the wish row, then writes each quest through create_recurring, with WISH events
 * around them. Status changes and deletion first confirm ownership through wish_title. They then
 * push the matching status onto the linked quests through carry_to_quests and
 * set_recurring_status. Every function works through the connection and outbox the caller passes
 * in, so one call's rows and events go the same way.
 */
#include "routines/wishes.hpp"

#include <algorithm>

#include "common/dates.hpp"
#include "common/ids.hpp"
#include "common/time.hpp"
#include "routines/recurring.hpp"

namespace tevra::routines {

namespace {

// What a wish's status does to its quests: from these statuses to that one.
struct Carry {
  std::string_view wish_status;
  std::string_view from;  // SQL list of quest statuses
  std::string_view to;
};

// There is one entry per wish status, so at most one entry matches. Resuming touches only PAUSED
// quests and pausing touches only ACTIVE ones, so completed or cancelled quests never come back.
// An abandoned wish moves its quests to CANCELLED, not ABANDONED. The from text is spliced into
// the SQL as it stands, so it must stay a list of quoted literals.
constexpr Carry kCarries[] = {
    {"PAUSED", "'ACTIVE'", "PAUSED"},
    {"ACTIVE", "'PAUSED'", "ACTIVE"},
    {"COMPLETED", "'ACTIVE', 'PAUSED'", "COMPLETED"},
    {"ABANDONED", "'ACTIVE', 'PAUSED'", "CANCELLED"},
};

// A wish status with no entry in kCarries changes no quest.
void carry_to_quests(storage::Connection& connection, events::Outbox& outbox,
                     std::string_view user_id, std::string_view wish_id,
                     std::string_view wish_status) {
  for (const Carry& carry : kCarries) {
    if (carry.wish_status != wish_status) continue;
    auto query = connection.prepare(
        "SELECT id FROM recurring_quests WHERE wish_id = ? AND user_id = ? AND status IN (" +
        std::string(carry.from) + ")");
    query.bind_all(wish_id, user_id);
    // The ids are all gathered before any status is set, so set_recurring_status does not change
    // rows while this select is still stepping over them.
    std::vector<std::string> ids;
    while (query.step()) ids.push_back(query.column_text(0));
    for (const std::string& id : ids) set_recurring_status(connection, outbox, user_id, id, carry.to);
  }
}

// Filtering on user_id as well as id makes another account's wish look absent. The result serves
// both as the title in events and as the ownership check.
std::optional<std::string> wish_title(storage::Connection& connection, std::string_view user_id,
                                      std::string_view wish_id) {
  auto query = connection.prepare("SELECT title FROM wishes WHERE id = ? AND user_id = ?");
  query.bind_all(wish_id, user_id);
  if (!query.step()) return std::nullopt;
  return query.column_text(0);
}

// Columns are read by position, so the SELECTs in create_wish and wishes_json must list id, title,
// description, plan_summary, status and created_at in this order.
nlohmann::json wish_row_json(const storage::Statement& row) {
  return {{"id", row.column_text(0)},          {"title", row.column_text(1)},
          {"description", row.column_text(2)}, {"plan_summary", row.column_text(3)},
          {"status", row.column_text(4)},      {"created_at", row.column_text(5)}};
}

}  // namespace

bool is_wish_status(std::string_view status) {
  return std::find(std::begin(kWishStatuses), std::end(kWishStatuses), status) !=
         std::end(kWishStatuses);
}

nlohmann::json create_wish(storage::Connection& connection, events::Outbox& outbox,
                           std::string_view user_id, std::string_view title,
                           std::string_view description, const WishPlan& plan,
                           std::string_view today) {
  // The wish row goes in first so that its id exists when create_recurring links each quest to it.
  std::string id = common::random_uuid();
  connection
      .prepare(
          "INSERT INTO wishes (id, user_id, title, description, plan_summary, status, created_at)"
          " VALUES (?, ?, ?, ?, ?, 'ACTIVE', ?)")
      .bind_all(id, user_id, title, description, plan.plan_summary, common::iso_utc_now())
      .run();
  outbox.add("WISH", "CREATED", {{"wish_id", id}, {"title", title}});
  for (const Suggestion& quest : plan.quests) {
    create_recurring(connection, outbox, user_id, quest, today, id);
  }
  // This event is sent after the quests and carries their count; an empty plan still sends it,
  // with 0.
  outbox.add("WISH", "PLAN_GENERATED",
             {{"wish_id", id}, {"title", title}, {"quests", plan.quests.size()}});
  // The row is read back so the answer carries created_at as stored. It was inserted just above on
  // the same connection, so step finds it.
  auto query = connection.prepare(
      "SELECT id, title, description, plan_summary, status, created_at FROM wishes WHERE id = ?");
  query.bind_all(id);
  query.step();
  return wish_row_json(query);
}

nlohmann::json wishes_json(storage::Connection& connection, std::string_view user_id,
                           const std::optional<std::string>& status) {
  // Rows come newest first, and rowid puts the later insertion first when two wishes share a
  // created_at.
  auto query = connection.prepare(
      "SELECT id, title, description, plan_summary, status, created_at FROM wishes"
      " WHERE user_id = ? AND (? = '' OR status = ?) ORDER BY created_at DESC, rowid DESC");
  // An absent status binds '' to both placeholders, which makes the first test true and lists
  // every status. A status of '' behaves the same way as none.
  query.bind_all(user_id, std::string_view(status.value_or("")),
                 std::string_view(status.value_or("")));
  nlohmann::json list = nlohmann::json::array();
  while (query.step()) list.push_back(wish_row_json(query));
  return list;
}

bool wish_exists(storage::Connection& connection, std::string_view user_id,
                 std::string_view wish_id) {
  return wish_title(connection, user_id, wish_id).has_value();
}

// Quests come oldest first, with rowid settling any equal created_at.
nlohmann::json wish_quests_json(storage::Connection& connection, std::string_view wish_id) {
  auto query = connection.prepare(
      "SELECT id, title, progress_current, progress_total, recurrence, custom_days,"
      " reward_exp_per_day, objective_per_day, status FROM recurring_quests WHERE wish_id = ?"
      " ORDER BY created_at, rowid");
  query.bind_all(wish_id);
  nlohmann::json list = nlohmann::json::array();
  while (query.step()) {
    // custom_days is stored as JSON text and parsed back into an array; nlohmann::json::parse
    // throws if the stored text is not valid JSON.
    list.push_back({{"id", query.column_text(0)},
                    {"title", query.column_text(1)},
                    {"progress_current", query.column_int(2)},
                    {"progress_total", query.column_int(3)},
                    {"recurrence", query.column_text(4)},
                    {"custom_days", nlohmann::json::parse(query.column_text(5))},
                    {"reward_exp_per_day", query.column_int(6)},
                    {"objective_per_day", query.column_text(7)},
                    {"status", query.column_text(8)}});
  }
  return list;
}

// The status is written as given; is_wish_status is what tests a status against kWishStatuses.
bool set_wish_status(storage::Connection& connection, events::Outbox& outbox,
                     std::string_view user_id, std::string_view wish_id, std::string_view status) {
  auto title = wish_title(connection, user_id, wish_id);
  if (!title) return false;
  // The update matches on id alone because wish_title has just shown that the wish belongs to this
  // account.
  connection.prepare("UPDATE wishes SET status = ? WHERE id = ?").bind_all(status, wish_id).run();
  // COMPLETED gets its own event type, and every other status, ACTIVE included, is reported as
  // STATUS_CHANGED.
  outbox.add("WISH", status == "COMPLETED" ? "COMPLETED" : "STATUS_CHANGED",
             {{"wish_id", wish_id}, {"title", *title}, {"status", status}});
  carry_to_quests(connection, outbox, user_id, wish_id, status);
  return true;
}

bool delete_wish(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
                 std::string_view wish_id) {
  auto title = wish_title(connection, user_id, wish_id);
  if (!title) return false;
  // Active and paused quests are cancelled first, as abandoning would do, and their status events
  // are sent.
  carry_to_quests(connection, outbox, user_id, wish_id, "ABANDONED");
  // Every linked quest is then unlinked, completed ones too, so the quests stay while no row
  // points at the deleted wish.
  connection.prepare("UPDATE recurring_quests SET wish_id = NULL WHERE wish_id = ?")
      .bind_all(wish_id)
      .run();
  connection.prepare("DELETE FROM wishes WHERE id = ?").bind_all(wish_id).run();
  outbox.add("WISH", "DELETED", {{"wish_id", wish_id}, {"title", *title}});
  return true;
}

}  // namespace tevra::routines
