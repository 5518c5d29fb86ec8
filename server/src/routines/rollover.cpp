#include "routines/rollover.hpp"

#include <chrono>
#include <string>
#include <vector>

#include "common/log.hpp"
#include "events/event_log.hpp"
#include "routines/recurrence.hpp"
#include "routines/recurring.hpp"

namespace tevra::routines {

namespace {

constexpr int kAccountsPerPage = 200;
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
      " WHERE q.user_id > ? AND q.status = 'ACTIVE' GROUP BY q.user_id ORDER BY q.user_id LIMIT ?");
  query.bind_all(after, kAccountsPerPage);
  std::vector<Candidate> page;
  while (query.step()) {
    page.push_back({query.column_text(0), query.column_text(1),
                    query.column_is_null(2) ? std::nullopt
                                            : std::optional<int>(query.column_int(2))});
  }
  return page;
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
    for (const Candidate& account : page) {
      std::int64_t now = clock_.now();
      std::string today = account_day(now, account.utc_offset_minutes);
      if (account.oldest_settled_day >= today) continue;
      auto count = events::write_and_publish(
          database_, bus_, account.user_id,
          [&](storage::Connection& connection, events::Outbox& outbox) {
            return settle_account(connection, outbox, account.user_id, today, now);
          });
      ++run.accounts_settled;
      run.cards_placed += count.placed;
      run.days_kept += count.kept;
      run.days_missed += count.missed;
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
