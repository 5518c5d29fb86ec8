#include "routines/rollover.hpp"

#include <algorithm>
#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "common/log.hpp"
#include "events/event_log.hpp"
#include "routines/recurrence.hpp"
#include "routines/recurring.hpp"

namespace tevra::routines {

namespace {

constexpr int kAccountsPerPage = 200;
// Accounts settled in one write transaction: enough that the transaction's
// own cost is shared, few enough that a request waits only milliseconds for
// the lock.
constexpr std::size_t kAccountsPerTransaction = 25;
constexpr auto kPollInterval = std::chrono::seconds(1);
constexpr std::int64_t kQuarterHourSeconds = 15 * 60;

struct Candidate {
  std::string user_id;
  std::string oldest_settled_day;  // "" when a quest was never settled
  std::optional<int> utc_offset_minutes;
};

std::vector<Candidate> page_after(storage::Connection& connection, const std::string& after) {
  auto query = connection.prepare(
      "SELECT q.user_id, MIN(COALESCE(q.settled_day, '')), tz.utc_offset_minutes"
      " FROM recurring_quests q LEFT JOIN account_time_zones tz ON tz.user_id = q.user_id"
      // + keeps the status off the index choice, so the page is read in
      // user order from where the last one ended, not sorted from all quests.
      " WHERE q.user_id > ? AND +q.status = 'ACTIVE' GROUP BY q.user_id ORDER BY q.user_id"
      " LIMIT ?");
  query.bind_all(after, kAccountsPerPage);
  std::vector<Candidate> page;
  while (query.step()) {
    page.push_back({query.column_text(0), query.column_text(1),
                    query.column_is_null(2) ? std::nullopt
                                            : std::optional<int>(query.column_int(2))});
  }
  return page;
}

// An account whose own day has moved on since it was last settled.
struct DueAccount {
  std::string user_id;
  std::string today;
};

std::vector<DueAccount> due_accounts(const std::vector<Candidate>& page, std::int64_t now) {
  std::vector<DueAccount> due;
  for (const Candidate& account : page) {
    std::string today = account_day(now, account.utc_offset_minutes);
    if (account.oldest_settled_day < today) due.push_back({account.user_id, std::move(today)});
  }
  return due;
}

// Settles the accounts in one transaction. As for any change, each account's
// events are logged inside it and published only once it has committed.
void settle_batch(storage::Database& database, events::EventBus& bus,
                  std::span<const DueAccount> batch, std::int64_t now, RolloverRun& run) {
  std::vector<events::Outbox> outboxes(batch.size());
  auto counts = database.write([&](storage::Connection& connection) {
    Settlement settlement(connection);
    events::LogWriter log(connection);
    std::vector<SettleCount> settled;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      settled.push_back(settlement.settle(outboxes[i], batch[i].user_id, batch[i].today, now));
      for (const events::StreamEvent& event : outboxes[i].events()) {
        log.append(batch[i].user_id, event);
      }
    }
    return settled;
  });
  for (std::size_t i = 0; i < batch.size(); ++i) {
    for (const events::StreamEvent& event : outboxes[i].events()) {
      bus.publish(batch[i].user_id, event);
    }
    ++run.accounts_settled;
    run.cards_placed += counts[i].placed;
    run.days_kept += counts[i].kept;
    run.days_missed += counts[i].missed;
  }
}

}  // namespace

Rollover::Rollover(storage::Database& database, events::EventBus& bus, const common::Clock& clock)
    : database_(database), bus_(bus), clock_(clock) {}

Rollover::~Rollover() { stop(); }

void Rollover::start() { thread_ = std::thread([this] { loop(); }); }

void Rollover::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

RolloverRun Rollover::run_once() {
  auto start = std::chrono::steady_clock::now();
  RolloverRun run;
  std::string after;
  while (true) {
    auto page = database_.read([&](storage::Connection& connection) { return page_after(connection, after); });
    if (page.empty()) break;
    after = page.back().user_id;
    std::int64_t now = clock_.now();
    std::vector<DueAccount> due = due_accounts(page, now);
    for (std::size_t from = 0; from < due.size(); from += kAccountsPerTransaction) {
      std::span<const DueAccount> batch(due.begin() + static_cast<std::ptrdiff_t>(from),
                                        std::min(kAccountsPerTransaction, due.size() - from));
      settle_batch(database_, bus_, batch, now, run);
    }
  }
  run.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - start)
                         .count();
  return run;
}

void Rollover::loop() {
  std::int64_t last_quarter = -1;
  std::int64_t last_offset = clock_.offset_seconds();
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    std::int64_t quarter = clock_.now() / kQuarterHourSeconds;
    std::int64_t offset = clock_.offset_seconds();
    if (quarter != last_quarter || offset != last_offset) {
      last_quarter = quarter;
      last_offset = offset;
      lock.unlock();
      try {
        run_once();
      } catch (const std::exception& failure) {
        common::log_error("routines", std::string("roll-over failed: ") + failure.what());
      }
      lock.lock();
    }
    wake_.wait_for(lock, kPollInterval, [this] { return stopping_; });
  }
}

}  // namespace tevra::routines
