// Times the review session's server work on an account with 100,000 review
// items: the due list (the page of due items and the day's counts, as the
// due route reads them) and grading one item (scheduling, points, the grade
// log, in one write transaction). Prints the median and the 99th percentile.
//
//   tevra-server-review-bench [items] [runs]   (default 100000 and 1000)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/dates.hpp"
#include "events/event_log.hpp"
#include "review/grading.hpp"
#include "review/items.hpp"
#include "storage/database.hpp"

namespace {

using namespace tevra;
using Clock = std::chrono::steady_clock;

// Page size for the due list, passed to due_review_items on every timed run.
constexpr int kDueLimit = 30;
constexpr std::string_view kUser = "bench-user";

double milliseconds(Clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

// Takes the times by value so sorting leaves the caller's vector alone, then picks by the floored
// index share*(n-1): with 1000 runs the median is element 499 and p99 is element 989, since
// 0.99*999 is 989.01.
void report(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  auto at = [&](double share) { return times[static_cast<std::size_t>(share * (times.size() - 1))]; };
  std::printf("%-28s median %.3f ms  p99 %.3f ms  (%zu runs)\n", what, at(0.5), at(0.99), times.size());
}

}  // namespace

int main(int argc, char** argv) {
  // std::atoi gives 0 for non-numeric input, so a bad argument means no items are seeded or no
  // timed runs are made.
  int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  int runs = argc > 2 ? std::atoi(argv[2]) : 1000;
  auto folder = std::filesystem::temp_directory_path() / "tevra-review-bench";
  // Clearing the folder first means each run starts from a new database file rather than one
  // seeded by an earlier run.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  storage::Database database((folder / "bench.db").string());

  // Items added over the past year, so about a third are due today.
  std::string today = "2026-06-01";
  // Base date for the item inserts below, which add an offset of 0 to 544 days to it.
  std::string added_on = common::add_days(today, -365);
  // The user row and every item are inserted inside a single write call, before any timing starts.
  database.write([&](storage::Connection& connection) {
    connection
        .prepare("INSERT INTO users (id, email, name, password_hash, created_at) VALUES (?, ?, ?, ?, ?)")
        .bind_all(kUser, "bench@example.com", "Bench", "x", "2026-01-01T00:00:00.000Z")
        .run();
    for (int i = 0; i < items; ++i) {
      review::NewReviewItem item;
      item.user_id = kUser;
      item.kind = review::kFlashcardFact;
      item.payload = {{"front", "Frente " + std::to_string(i)}, {"back", "Verso"}, {"hint", ""}};
      item.source_kind = review::kFromLesson;
      item.source_id = "lesson-" + std::to_string(i / 10);
      item.source_position = i % 10;
      // (i * 547) % 545 spreads the offsets over 0 to 544 days instead of following insertion
      // order: i = 0 gives 0, i = 1 gives 2, i = 2 gives 4, so consecutive items land on different
      // days.
      review::add_review_item(connection, item, common::add_days(added_on, (i * 547) % 545),
                              "2026-01-01T00:00:00.000Z");
    }
  });

  database.read([&](storage::Connection& connection) {
    std::printf("%lld items, %lld due on %s\n",
                static_cast<long long>(review::review_item_count(connection, kUser)),
                static_cast<long long>(review::due_review_item_count(connection, kUser, today)),
                today.c_str());
    return 0;
  });

  std::vector<double> due_times;
  std::vector<std::string> due_ids;
  // Each timed run repeats the due route's reads: the page of due items plus the total, due and
  // points-left counts. The time covers the whole read call, not just the queries.
  for (int run = 0; run < runs; ++run) {
    auto start = Clock::now();
    database.read([&](storage::Connection& connection) {
      auto due = review::due_review_items(connection, kUser, today, kDueLimit);
      review::review_item_count(connection, kUser);
      review::due_review_item_count(connection, kUser, today);
      review::review_points_left(connection, kUser, today);
      if (due_ids.empty()) {
        for (const auto& item : due) due_ids.push_back(item.id);
      }
      return due.size();
    });
    due_times.push_back(milliseconds(Clock::now() - start));
  }
  report("due list", due_times);

  std::vector<double> grade_times;
  std::vector<std::string> ids;
  // Due ids are fetched once, up to runs of them, before grading starts. The grading loop
  // therefore runs once per due item found, and runs fewer times than runs when fewer items are
  // due.
  database.read([&](storage::Connection& connection) {
    for (const auto& item : review::due_review_items(connection, kUser, today, runs)) ids.push_back(item.id);
    return 0;
  });
  // Each run grades a different item, so no item is graded twice within the loop.
  for (std::size_t run = 0; run < ids.size(); ++run) {
    auto start = Clock::now();
    database.write([&](storage::Connection& connection) {
      // A fresh outbox is made for each run, inside the write call that grades.
      events::Outbox outbox;
      auto item = review::find_review_item(connection, kUser, ids[run]);
      review::grade_review_item(connection, outbox, kUser, *item,
                                {.is_choice = false, .value = static_cast<int>(run % 4) + 1}, today,
                                common::local_midnight(today) + 36000);
    });
    grade_times.push_back(milliseconds(Clock::now() - start));
  }
  report("grading one item", grade_times);
  // Removes the database folder once both timings are printed.
  std::filesystem::remove_all(folder);
}
