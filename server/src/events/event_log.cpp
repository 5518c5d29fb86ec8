/*
 * Stores stream events in the event_log table and reads them back for recent activity. LogWriter
 * prepares its INSERT once for reuse, and append_to_log builds a one-off writer for a single
 * event. recent_events walks an account's rows newest first, filters types in code and stops at
 * the limit. Outbox only gathers events; storing and publishing them is done by write_and_publish.
 */
#include "events/event_log.hpp"

#include <algorithm>

#include "common/dates.hpp"

namespace tevra::events {

namespace {

// created_at carries milliseconds; the log also keeps whole seconds for
// range queries.
std::int64_t unix_of(const std::string& created_at) {
  // An unparsable created_at is stored as 0, so the row sits before any positive since_unix.
  return common::parse_iso_instant(created_at).value_or(0);
}

bool wanted(std::span<const std::string_view> types, const std::string& type) {
  return types.empty() || std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

void append_to_log(storage::Connection& connection, std::string_view user_id,
                   const StreamEvent& event) {
  LogWriter(connection).append(user_id, event);
}

LogWriter::LogWriter(storage::Connection& connection)
    : insert_(connection.prepare(
          "INSERT INTO event_log (user_id, created_at, created_unix, event_type, event, metadata)"
          " VALUES (?, ?, ?, ?, ?, ?)")) {}

void LogWriter::append(std::string_view user_id, const StreamEvent& event) {
  insert_.reset();
  insert_
      .bind_all(user_id, event.created_at, unix_of(event.created_at), event.event_type,
                event.event, event.metadata.is_null() ? std::string("{}") : event.metadata.dump())
      .run();
}

RecentEvents recent_events(storage::Connection& connection, std::string_view user_id,
                           const RecentQuery& query) {
  auto select = connection.prepare(
      "SELECT id, created_at, event_type, event, metadata FROM event_log"
      " WHERE user_id = ? AND created_unix >= ? ORDER BY id DESC");
  select.bind_all(user_id, query.since_unix);
  RecentEvents result{nlohmann::json::array(), false};
  while (select.step()) {
    std::string type = select.column_text(2);
    // Types are filtered here rather than in SQL, so skipped rows do not count toward the limit.
    if (!wanted(query.types, type)) continue;
    // This check runs only when one more matching row exists, so truncated is set only when events
    // beyond the limit were really found.
    if (static_cast<int>(result.events.size()) == query.limit) {
      result.truncated = true;
      break;
    }
    result.events.push_back({{"id", std::to_string(select.column_int(0))},
                             {"created_at", select.column_text(1)},
                             {"event_type", std::move(type)},
                             {"event", select.column_text(3)},
                             {"metadata", nlohmann::json::parse(select.column_text(4))}});
  }
  return result;
}

void Outbox::add(std::string event_type, std::string event, nlohmann::json metadata) {
  events_.push_back(StreamEvent::now(std::move(event_type), std::move(event), std::move(metadata)));
}

}  // namespace tevra::events
