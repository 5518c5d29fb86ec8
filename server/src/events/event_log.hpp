#pragma once
// The account's event log: every event published on the live stream is also
// kept here, so the app can show recent activity after the fact.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/event_bus.hpp"
#include "events/stream_event.hpp"
#include "storage/database.hpp"

namespace tevra::events {

void append_to_log(storage::Connection& connection, std::string_view user_id,
                   const StreamEvent& event);

// Appends to the log with one statement prepared once: for a transaction
// that logs many events, such as the daily roll-over's. Lives within that
// transaction.
class LogWriter {
public:
  explicit LogWriter(storage::Connection& connection);
  void append(std::string_view user_id, const StreamEvent& event);

private:
  storage::Statement insert_;
};

struct RecentQuery {
  std::int64_t since_unix;                  // events at or after this moment
  int limit;
  std::span<const std::string_view> types;  // event types to keep; empty keeps all
};

struct RecentEvents {
  nlohmann::json events;  // newest first: {id, created_at, event_type, event, metadata}
  bool truncated;         // more events matched than the limit
};

RecentEvents recent_events(storage::Connection& connection, std::string_view user_id,
                           const RecentQuery& query);

// Events gathered while a change is written. They are stored in the event
// log inside the change's transaction and published only after it commits,
// so a change that rolls back publishes nothing.
class Outbox {
public:
  void add(std::string event_type, std::string event, nlohmann::json metadata);
  const std::vector<StreamEvent>& events() const { return events_; }

private:
  std::vector<StreamEvent> events_;
};

// Runs change(Connection&, Outbox&) in a write transaction, logs the events
// it gathered in the same transaction, then publishes them to the account.
template <typename Change>
decltype(auto) write_and_publish(storage::Database& database, EventBus& bus,
                                 const std::string& user_id, Change&& change) {
  Outbox outbox;
  auto log_all = [&](storage::Connection& connection) {
    for (const StreamEvent& event : outbox.events()) append_to_log(connection, user_id, event);
  };
  if constexpr (std::is_void_v<decltype(change(std::declval<storage::Connection&>(), outbox))>) {
    database.write([&](storage::Connection& connection) {
      change(connection, outbox);
      log_all(connection);
    });
    for (const StreamEvent& event : outbox.events()) bus.publish(user_id, event);
  } else {
    auto result = database.write([&](storage::Connection& connection) {
      auto value = change(connection, outbox);
      log_all(connection);
      return value;
    });
    for (const StreamEvent& event : outbox.events()) bus.publish(user_id, event);
    return result;
  }
}

}  // namespace tevra::events
