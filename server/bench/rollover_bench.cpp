// The daily roll-over under load: ACCOUNTS accounts with QUESTS daily
// recurring quests each, all settled up to yesterday, are rolled into today
// in one pass while a client reads GET /board without pause. Prints the
// pass's time and the board's latencies during it.
//
//   tevra-server-rollover-bench [ACCOUNTS] [QUESTS]   (default 10000 20)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/dates.hpp"
#include "support/test_server.hpp"

namespace {

using namespace tevra;
using Clock = std::chrono::steady_clock;

// Accounts and their quests, written straight into the database: made by
// hand they would take far longer than the pass being measured.
void add_accounts(storage::Database& database, int accounts, int quests, const std::string& today) {
  // Each quest starts yesterday and is marked settled through yesterday, so every quest is seeded
  // with today left for the pass.
  std::string yesterday = common::add_days(today, -1);
  database.write([&](storage::Connection& connection) {
    // Both statements are prepared once and reused: after each run, reset() lets the same
    // statement be bound again with the next row.
    auto user = connection.prepare(
        "INSERT INTO users (id, email, name, password_hash, created_at) VALUES (?, ?, ?, 'x', ?)");
    auto quest = connection.prepare(
        "INSERT INTO recurring_quests (id, user_id, title, status, recurrence, card_difficulty,"
        " card_name_template, card_labels, start_date, end_date, progress_total, created_at,"
        " reward_exp_per_day, settled_day) VALUES (?, ?, ?, 'ACTIVE', 'DAILY', 2, ?, '[\"rotina\"]',"
        " ?, ?, 90, ?, 10, ?)");
    for (int a = 0; a < accounts; ++a) {
      std::string user_id = "bench-user-" + std::to_string(a);
      // Ids and emails derive from the index a, so they are distinct for every account.
      user.bind_all(user_id, user_id + "@exemplo.com", "Carga", today);
      user.run();
      user.reset();
      for (int q = 0; q < quests; ++q) {
        std::string id = user_id + "-quest-" + std::to_string(q);
        quest.bind_all(id, user_id, "Rotina " + std::to_string(q), "Passo " + std::to_string(q),
                       yesterday, common::add_days(today, 80), today, yesterday);
        quest.run();
        quest.reset();
      }
    }
  });
}

// Floors the index p*(n-1), so p = 1.0 gives the maximum. An empty list yields 0, which happens
// when the board reader records no read before the pass ends.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  return values[index];
}

}  // namespace

int main(int argc, char** argv) {
  // std::max(1, ...) turns zero, negative or non-numeric arguments (std::atoi gives 0 for these)
  // into 1.
  int accounts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  int quests = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;

  test_support::TestServer server;
  // The reader is a signed-up account separate from the seeded ones. Its token authorises both the
  // board reads and the roll-over call.
  auto reader = server.sign_up("Leitora");
  // Seeded dates come from the server's own clock, so they match the day the pass rolls into.
  std::string today = server.api().clock().today();
  auto setup_start = Clock::now();
  add_accounts(server.api().database(), accounts, quests, today);
  std::printf("set up %d accounts x %d quests in %.1f s\n", accounts, quests,
              std::chrono::duration<double>(Clock::now() - setup_start).count());

  std::atomic<bool> rolling{true};
  std::vector<double> board_ms;
  // board_ms is written only by this thread. main reads it after join(), which orders those writes
  // before the read.
  std::thread board_reader([&] {
    auto client = server.client();
    auto headers = test_support::bearer(reader.token);
    while (rolling) {
      auto start = Clock::now();
      auto result = client.Get("/api/v1/board", headers);
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      // Any failed read ends the whole process at once, so latencies are reported only when every
      // read succeeded.
      if (!result || result->status != 200) {
        std::fprintf(stderr, "GET /board failed\n");
        std::exit(1);
      }
      board_ms.push_back(ms);
    }
  });

  auto client = server.client();
  // The POST blocks until the pass ends, so the read timeout is raised to five minutes to keep a
  // long pass from being cut off.
  client.set_read_timeout(std::chrono::minutes(5));
  auto start = Clock::now();
  auto run = client.Post("/api/v1/_test/rollover", test_support::bearer(reader.token), "", "application/json");
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Cleared whether or not the POST succeeded, so the reader's loop ends and join() returns on
  // both paths.
  rolling = false;
  board_reader.join();
  if (!run || run->status != 200) {
    std::fprintf(stderr, "roll-over failed\n");
    return 1;
  }
  // The route's reply carries the pass's counts; both are read as ints.
  auto counts = test_support::json_of(run);
  std::printf("roll-over: %.2f s for %d accounts settled, %d cards placed\n", seconds,
              counts["accounts_settled"].get<int>(), counts["cards_placed"].get<int>());
  std::printf("GET /board during it: %zu reads, p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
              board_ms.size(), percentile(board_ms, 0.5), percentile(board_ms, 0.99),
              percentile(board_ms, 1.0));
  return 0;
}
