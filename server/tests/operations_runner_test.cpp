// The operations runner against a real database: adoption of starts,
// results and failures, time limits, cancelling, and work cut off by a
// stopped process.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "common/clock.hpp"
#include "operations/runner.hpp"
#include "operations/texts.hpp"
#include "storage/database.hpp"

namespace tevra::operations {
namespace {

using namespace std::chrono_literals;

// The one user every runner test acts as; find, cancel and resume are scoped to it, and a
// different id such as "someone-else" gets nothing back.
constexpr const char* kUser = "0b7a3c9e-0000-4000-8000-000000000001";

// Inserts the user row through the database's write call; the fixture and the restart test call it
// before any begin, so every operation has an existing owner.
void add_user(storage::Database& database) {
  database.write([](storage::Connection& connection) {
    connection
        .prepare(
            "INSERT INTO users (id, email, name, password_hash, created_at) "
            "VALUES (?, 'ana@exemplo.com.br', 'Ana', 'x', '2026-01-01T00:00:00.000Z')")
        .bind_all(kUser)
        .run();
  });
}

// Polls until the operation reaches the state or two seconds pass.
Operation wait_for(Runner& runner, const std::string& id, State state) {
  // The deadline uses the steady clock, so a change to the wall clock cannot stretch or cut the
  // two-second wait.
  auto deadline = std::chrono::steady_clock::now() + 2s;
  while (true) {
    auto operation = runner.find(kUser, id);
    // Returns on a match or on timeout; on timeout the last state seen comes back, so the caller's
    // EXPECT reports the mismatch instead of the test hanging.
    if ((operation && operation->state == state) || std::chrono::steady_clock::now() > deadline) {
      // An operation that was never found comes back as a default Operation, whose fields then
      // fail the caller's checks.
      return operation.value_or(Operation{});
    }
    std::this_thread::sleep_for(5ms);
  }
}

// A kind whose work waits until released or stopped.
struct Gate {
  // open releases the work, runs counts how many times the work was invoked, and saw_stop records
  // whether the runner had asked it to stop when the wait ended.
  std::atomic<bool> open{false};
  std::atomic<int> runs{0};
  std::atomic<bool> saw_stop{false};

  WorkFunction work() {
    // The lambda holds this, so every run registered from one Gate shares its three atomics with
    // the test thread.
    return [this](Job& job) -> nlohmann::json {
      // Counted on entry, so a test can prove that many starts led to exactly one run.
      ++runs;
      // Progress is 0.5 at stage WAITING while blocked, which lets tests see the operation in the
      // running state.
      job.stage("WAITING", 0.5);
      while (!open && !job.stopped()) std::this_thread::sleep_for(2ms);
      // True when the loop ended because of a time limit or a cancel, even if open was also set by
      // then.
      saw_stop = job.stopped();
      // A result is returned even after a stop; the tests then check that this late result does
      // not replace the stored error or cancelled state.
      return {{"done", true}};
    };
  }
};

// Each test gets an in-memory database that holds the test user and a runner bound to it and to
// the clock; kinds are registered before start is called.
class RunnerTest : public ::testing::Test {
protected:
  // Members are built in declaration order (clock, database, runner), so the runner receives a
  // constructed database and clock.
  RunnerTest() : database(":memory:"), runner(database, clock) { add_user(database); }

  // Defaults to subject "s1", kind "SLOW" and input {"n": 1}; passing nullopt begins the operation
  // without an idempotency key.
  Started begin(std::optional<std::string> key, std::string subject = "s1",
                std::string kind = "SLOW") {
    return runner.begin({.user_id = kUser,
                         .kind = std::move(kind),
                         .idempotency_key = std::move(key),
                         .subject = std::move(subject),
                         .input = {{"n", 1}}});
  }

  common::Clock clock;
  storage::Database database;
  Runner runner;
  Gate gate;
  // failed is read by the test thread and appended to by the on_failed hook, so both sides take
  // failed_mutex.
  std::mutex failed_mutex;
  std::vector<Operation> failed;

  // Default limit 5 s is far longer than any test wait, so only the timeout test, which passes 100
  // ms, reaches it.
  KindOptions recording(std::chrono::milliseconds limit = 5s) {
    return {.time_limit = limit, .on_failed = [this](const Operation& operation) {
              std::lock_guard lock(failed_mutex);
              failed.push_back(operation);
            }};
  }
};

// Eight threads begin with the same key while the gate holds the work open, so all eight race
// against an active operation.
TEST_F(RunnerTest, ConcurrentStartsWithOneKeyMakeOneOperation) {
  runner.register_kind("SLOW", gate.work(), recording());
  runner.start();
  std::vector<std::thread> starters;
  std::mutex mutex;
  std::set<std::string> ids;
  std::atomic<int> created{0};
  for (int i = 0; i < 8; ++i) {
    starters.emplace_back([&] {
      // Every thread uses subject "s1" and key "chave-1"; each outcome other than created still
      // carries the id of the one operation.
      auto started = begin("chave-1");
      if (started.outcome == StartOutcome::created) ++created;
      std::lock_guard lock(mutex);
      ids.insert(started.operation.id);
    });
  }
  // All starters are joined before the set and counter are read, so no insert is missed.
  for (auto& starter : starters) starter.join();
  EXPECT_EQ(ids.size(), 1u);
  EXPECT_EQ(created.load(), 1);
  // The gate opens only after every start has returned, so none of them could have seen a finished
  // operation.
  gate.open = true;
  auto done = wait_for(runner, *ids.begin(), State::ready);
  EXPECT_EQ(done.state, State::ready);
  // A single run proves that the seven adopted starts queued no extra work.
  EXPECT_EQ(gate.runs.load(), 1);

  // The key keeps naming the finished operation.
  auto again = begin("chave-1");
  // Once the work is ready, the same key still resolves to that operation instead of creating a
  // new one.
  EXPECT_EQ(again.outcome, StartOutcome::same_key);
  EXPECT_EQ(again.operation.id, done.id);
}

TEST_F(RunnerTest, ASubjectWithActiveWorkAdoptsItUntilItEnds) {
  runner.register_kind("SLOW", gate.work(), recording());
  runner.start();
  // k1 creates the operation on s1 and the gate keeps it active, so the next begin on s1 with key
  // k2 is adopted into it.
  auto first = begin("k1");
  auto second = begin("k2");
  EXPECT_EQ(second.outcome, StartOutcome::subject_running);
  EXPECT_EQ(second.operation.id, first.operation.id);
  // Subject s2 has no active work, so it gets its own operation even while s1's is blocked.
  auto other_subject = begin("k3", "s2");
  EXPECT_EQ(other_subject.outcome, StartOutcome::created);

  gate.open = true;
  wait_for(runner, first.operation.id, State::ready);
  wait_for(runner, other_subject.operation.id, State::ready);
  // With s1's work finished, a new key on the same subject creates a fresh operation.
  auto later = begin("k4");
  EXPECT_EQ(later.outcome, StartOutcome::created);
  EXPECT_NE(later.operation.id, first.operation.id);
}

TEST_F(RunnerTest, ResultTraceAndFailuresAreStored) {
  // Registered without options; it records an engine, two stages and a step, then echoes the
  // input's n, which begin sets to 1.
  runner.register_kind("OK", [](Job& job) -> nlohmann::json {
    job.engine("local");
    job.stage("PREPARING", 0.2);
    job.step("read", {{"pages", 3}});
    job.stage("SAVING", 0.9);
    return {{"value", job.input()["n"]}};
  });
  // A WorkFailed carries its code and message straight into the stored error.
  runner.register_kind(
      "FAILS", [](Job&) -> nlohmann::json { throw WorkFailed("bad_pdf", "PDF danificado."); },
      recording());
  // A plain exception's text is not stored; the operation's message becomes texts::kFailed.
  runner.register_kind(
      "THROWS", [](Job&) -> nlohmann::json { throw std::runtime_error("disk on fire"); },
      recording());
  runner.start();

  // Each kind uses its own subject ("a", "b", "c") and no key, so none is adopted into another.
  auto ok = wait_for(runner, begin(std::nullopt, "a", "OK").operation.id, State::ready);
  EXPECT_EQ(ok.result, (nlohmann::json{{"value", 1}}));
  // Progress reads 1.0 once ready, although the last stage reported 0.9.
  EXPECT_EQ(ok.progress, 1.0);
  EXPECT_EQ(ok.attempts, 1);
  EXPECT_TRUE(ok.finished_at.has_value());
  // find_any looks up by id alone and includes the trace; find for the owning user returns the
  // same operation with a null trace.
  auto traced = runner.find_any(ok.id);
  ASSERT_TRUE(traced);
  EXPECT_EQ(traced->trace["engine"], "local");
  ASSERT_EQ(traced->trace["stages"].size(), 2u);
  EXPECT_EQ(traced->trace["stages"][1]["stage"], "SAVING");
  EXPECT_EQ(traced->trace["steps"][0]["detail"]["pages"], 3);
  EXPECT_TRUE(runner.find(kUser, ok.id)->trace.is_null());  // the account sees no trace

  auto fails = wait_for(runner, begin(std::nullopt, "b", "FAILS").operation.id, State::error);
  ASSERT_TRUE(fails.error);
  EXPECT_EQ(fails.error->code, "bad_pdf");
  EXPECT_EQ(fails.error->message, "PDF danificado.");

  auto throws = wait_for(runner, begin(std::nullopt, "c", "THROWS").operation.id, State::error);
  ASSERT_TRUE(throws.error);
  EXPECT_EQ(throws.error->message, texts::kFailed);  // the exception's text stays in the log

  // Waiting for idle makes sure both failure hooks have run; the count is 2 because only FAILS and
  // THROWS were given the recording hook.
  ASSERT_TRUE(runner.wait_idle(2s));
  std::lock_guard lock(failed_mutex);
  EXPECT_EQ(failed.size(), 2u);
}

TEST_F(RunnerTest, WorkPastItsLimitFailsAndItsLateResultIsDropped) {
  // 100 ms limit with a gate that is never opened, so the work can end only when the runner stops
  // it.
  runner.register_kind("SLOW", gate.work(), recording(100ms));
  runner.start();
  auto started = begin(std::nullopt);
  auto timed_out = wait_for(runner, started.operation.id, State::error);
  ASSERT_TRUE(timed_out.error);
  EXPECT_EQ(timed_out.error->code, "timed_out");
  EXPECT_EQ(timed_out.error->message, texts::kTimedOut);
  // After idle the stopped work has returned its late result, yet the stored state is still error.
  ASSERT_TRUE(runner.wait_idle(2s));
  EXPECT_TRUE(gate.saw_stop);
  EXPECT_EQ(runner.find(kUser, started.operation.id)->state, State::error);
  std::lock_guard lock(failed_mutex);
  // The hook fired once, for the timed-out operation.
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].id, started.operation.id);
}

TEST_F(RunnerTest, CancelStopsRunningWorkAndResumeRunsItAgain) {
  runner.register_kind("SLOW", gate.work(), recording());
  runner.start();
  auto started = begin("k");
  // Cancel is sent only once the work is running, so it has to stop an active job rather than a
  // queued one.
  wait_for(runner, started.operation.id, State::running);
  // cancel returns the updated operation, already in the cancelled state.
  auto cancelled = runner.cancel(kUser, started.operation.id);
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cancelled->state, State::cancelled);
  ASSERT_TRUE(runner.wait_idle(2s));
  EXPECT_TRUE(gate.saw_stop);
  EXPECT_EQ(runner.find(kUser, started.operation.id)->state, State::cancelled);

  // Another user can neither cancel nor resume this operation; both calls return nothing.
  EXPECT_FALSE(runner.cancel("someone-else", started.operation.id));
  EXPECT_FALSE(runner.resume("someone-else", started.operation.id));

  // The gate opens before resume, so the second attempt finishes as soon as it runs.
  gate.open = true;
  auto resumed = runner.resume(kUser, started.operation.id);
  ASSERT_TRUE(resumed);
  // resume puts the operation back in the queue; the second run raises attempts to 2 and clears
  // the earlier error.
  EXPECT_EQ(resumed->state, State::queued);
  auto done = wait_for(runner, started.operation.id, State::ready);
  EXPECT_EQ(done.state, State::ready);
  EXPECT_EQ(done.attempts, 2);
  EXPECT_FALSE(done.error);
}

// A cancelled run that ignores the stop and fails late, after the operation
// was resumed, must leave the newer attempt alone: its state, its progress
// and the failure hook belong to the run that is still working.
TEST_F(RunnerTest, ALateEndOfACancelledRunLeavesTheResumedRunAlone) {
  std::atomic<bool> release_first{false};
  std::atomic<bool> release_second{false};
  std::atomic<bool> first_returned{false};
  runner.register_kind(
      "STUBBORN",
      [&](Job& job) -> nlohmann::json {
        // attempts tells the runs apart: 1 for the first run, 2 after the resume.
        if (job.operation().attempts == 1) {
          job.stage("FIRST", 0.3);
          while (!release_first) std::this_thread::sleep_for(2ms);
          job.stage("FIRST_LATE", 0.6);
          first_returned = true;
          // The first run ends by failing only after the second attempt has started.
          throw WorkFailed("late", "Falhou tarde.");
        }
        job.stage("SECOND", 0.5);
        while (!release_second) std::this_thread::sleep_for(2ms);
        return {{"attempt", job.operation().attempts}};
      },
      recording());
  runner.start();
  auto started = begin("k", "s1", "STUBBORN");
  wait_for(runner, started.operation.id, State::running);
  // Cancelled while the first run is blocked in its loop.
  ASSERT_TRUE(runner.cancel(kUser, started.operation.id));
  {
    std::lock_guard lock(failed_mutex);
    failed.clear();  // the cancel itself is told; only the late failure matters here
  }
  // Resuming while the first run is still blocked leaves two runs of the same operation alive at
  // once.
  runner.resume(kUser, started.operation.id);
  // Polls up to two seconds until the stored stage is SECOND, proving the second attempt has
  // started.
  auto deadline = std::chrono::steady_clock::now() + 2s;
  while (runner.find(kUser, started.operation.id)->stage != "SECOND" &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_EQ(runner.find(kUser, started.operation.id)->attempts, 2);

  // Releasing the first run makes it report stage FIRST_LATE and throw; the test waits until it
  // has returned.
  release_first = true;
  while (!first_returned) std::this_thread::sleep_for(2ms);
  std::this_thread::sleep_for(50ms);  // room for the stale run to store its end
  // The stored operation still reflects the second run: running, stage SECOND, no error, so the
  // stale stage and failure were dropped.
  auto during = runner.find(kUser, started.operation.id);
  EXPECT_EQ(during->state, State::running);
  EXPECT_EQ(during->stage, "SECOND");
  EXPECT_FALSE(during->error);

  release_second = true;
  auto done = wait_for(runner, started.operation.id, State::ready);
  EXPECT_EQ(done.state, State::ready);
  EXPECT_EQ(done.result, (nlohmann::json{{"attempt", 2}}));
  ASSERT_TRUE(runner.wait_idle(2s));
  std::lock_guard lock(failed_mutex);
  // The failure hook was not called for the stale run's late failure.
  EXPECT_TRUE(failed.empty());
}

TEST(RunnerRestart, WorkLeftRunningIsFailedAndQueuedWorkIsTakenUp) {
  // A file database is used because the data must outlive the first runner and be reopened; the
  // pid keeps concurrent test processes apart.
  auto path = std::filesystem::temp_directory_path() /
              ("tevra-runner-" + std::to_string(getpid()) + ".db");
  // Clears a file left by an earlier run so the test starts from an empty database.
  std::filesystem::remove(path);
  common::Clock clock;
  std::string cut_off;
  std::string waiting;
  {
    storage::Database database(path.string());
    add_user(database);
    Runner before(database, clock);  // never started: nothing takes the work
    // Different subjects keep the second begin from being adopted into the first operation.
    cut_off = before.begin({.user_id = kUser, .kind = "K", .subject = "a"}).operation.id;
    waiting = before.begin({.user_id = kUser, .kind = "K", .subject = "b"}).operation.id;
    // What a process that stopped mid-way leaves behind.
    database.write([&](storage::Connection& connection) {
      connection.prepare("UPDATE operations SET state = 'RUNNING' WHERE id = ?")
          .bind_all(cut_off)
          .run();
    });
  }
  // Reopens the same file with a new runner, as a restarted process would.
  storage::Database database(path.string());
  Runner after(database, clock);
  std::vector<std::string> told;
  // The hook appends to told without a lock; the test reads told only after start returns.
  after.register_kind("K", [](Job&) -> nlohmann::json { return {{"ok", true}}; },
                      {.on_failed = [&](const Operation& operation) {
                        told.push_back(operation.id);
                      }});
  after.start();
  // Checked right after start, without waiting, so the interrupted operation is already failed by
  // then.
  auto interrupted = after.find(kUser, cut_off);
  ASSERT_TRUE(interrupted);
  EXPECT_EQ(interrupted->state, State::error);
  EXPECT_EQ(interrupted->error->message, texts::kInterrupted);
  // The hook was told about the interrupted operation only, not about the queued one.
  EXPECT_EQ(told, std::vector<std::string>{cut_off});
  // The operation that was only queued is run to completion after the restart.
  ASSERT_TRUE(after.wait_idle(2s));
  EXPECT_EQ(after.find(kUser, waiting)->state, State::ready);
  // The runner is stopped before the files are deleted.
  after.stop();
  std::filesystem::remove(path);
  // Also removes the write-ahead log and shared-memory side files next to the database file.
  std::filesystem::remove(path.string() + "-wal");
  std::filesystem::remove(path.string() + "-shm");
}

}  // namespace
}  // namespace tevra::operations
