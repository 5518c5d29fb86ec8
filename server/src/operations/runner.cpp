/*
 * Runs slow work recorded in the operations table on a pool of worker threads. begin inserts a
 * QUEUED row and wakes the workers; a worker's take_next marks the oldest one RUNNING with a new
 * attempt number, and run calls the work registered for its kind through a Job. The Job saves
 * progress and trace as the work reports them. finish stores the outcome only if that same attempt
 * is still RUNNING, so cancel, the timeout watchdog and resume can overtake a run without racing
 * its result. running_, kinds_ and the wake counter are shared under mutex_; register kinds before
 * start, and stop joins every thread.
 */
#include "operations/runner.hpp"

#include <atomic>

#include "common/ids.hpp"
#include "common/log.hpp"
#include "operations/texts.hpp"

namespace tevra::operations {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Order matters: operation_of reads these by position.
constexpr std::string_view kColumns =
    "id, user_id, kind, idempotency_key, subject, state, stage, progress, input, result, "
    "error_code, error_message, trace, attempts, created_at, updated_at, started_at, finished_at";

// How long an idle worker sleeps before looking at the table again (a start
// wakes it at once; this only bounds a missed wake-up).
constexpr auto kIdleRecheck = std::chrono::seconds(1);

// A NULL column becomes an absent optional rather than an empty string.
std::optional<std::string> optional_column(const storage::Statement& row, int column) {
  if (row.column_is_null(column)) return std::nullopt;
  return row.column_text(column);
}

// Parsed without exceptions: stored text that is not valid JSON reads as null instead of failing
// the whole row.
nlohmann::json json_column(const storage::Statement& row, int column) {
  if (row.column_is_null(column)) return nullptr;
  auto parsed = nlohmann::json::parse(row.column_text(column), nullptr, false);
  return parsed.is_discarded() ? nlohmann::json(nullptr) : parsed;
}

// An unknown state name is read as ERROR, so a bad row is never treated as active.
Operation operation_of(const storage::Statement& row) {
  Operation operation;
  operation.id = row.column_text(0);
  operation.user_id = row.column_text(1);
  operation.kind = row.column_text(2);
  operation.idempotency_key = optional_column(row, 3);
  operation.subject = row.column_text(4);
  operation.state = parse_state(row.column_text(5)).value_or(State::error);
  operation.stage = row.column_text(6);
  operation.progress = row.column_double(7);
  operation.input = json_column(row, 8);
  operation.result = json_column(row, 9);
  // error_code decides whether an error exists; the message is read only alongside it.
  if (!row.column_is_null(10)) {
    operation.error = OperationError{row.column_text(10), row.column_text(11)};
  }
  operation.trace = json_column(row, 12);
  operation.attempts = static_cast<int>(row.column_int(13));
  operation.created_at = row.column_text(14);
  operation.updated_at = row.column_text(15);
  operation.started_at = optional_column(row, 16);
  operation.finished_at = optional_column(row, 17);
  return operation;
}

// where is pasted into the SQL as given and may end in ORDER BY or LIMIT; values bind to its
// placeholders in order.
std::optional<Operation> select_one(storage::Connection& connection, std::string_view where,
                                    auto... values) {
  auto query = connection.prepare("SELECT " + std::string(kColumns) + " FROM operations WHERE " +
                                  std::string(where));
  query.bind_all(values...);
  if (!query.step()) return std::nullopt;
  return operation_of(query);
}

nlohmann::json empty_trace() {
  return {{"engine", nullptr},
          {"stages", nlohmann::json::array()},
          {"steps", nlohmann::json::array()},
          {"total_ms", 0}};
}

// One past the highest order over all rows, finished ones included; on an empty table it gives 1.
// Every caller shown runs it inside database_.write, with the insert or update that uses the
// number.
std::int64_t next_queue_order(storage::Connection& connection) {
  auto query = connection.prepare("SELECT COALESCE(MAX(queue_order), 0) + 1 FROM operations");
  query.step();
  return query.column_int(0);
}

// Whole milliseconds, truncated: 1.9 ms counts as 1.
std::int64_t milliseconds_between(SteadyClock::time_point from, SteadyClock::time_point to) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

}  // namespace

// what() gives the code; error() keeps both code and message for finish.
WorkFailed::WorkFailed(std::string code, std::string message)
    : std::runtime_error(code), error_{std::move(code), std::move(message)} {}

// What a running job shares with the runner: its stop flag and its trace.
// Every write names the run's attempt: a run cancelled and then resumed may
// still be returning while the next attempt works, and must not touch it.
struct Job::Shared {
  // attempt is the attempts value the row had when this run took it.
  Shared(storage::Database& database, const common::Clock& clock, std::string id, int attempt)
      : database(database), clock(clock), id(std::move(id)), attempt(attempt) {}

  storage::Database& database;
  const common::Clock& clock;
  std::string id;
  int attempt;
  // Atomic because the work polls it through Job::stopped while cancel and the watchdog set it
  // from other threads.
  std::atomic<bool> stopped{false};
  std::mutex mutex;  // guards the members below
  nlohmann::json trace = empty_trace();
  // Stage times are measured from here, which is when run creates this object.
  SteadyClock::time_point begun = SteadyClock::now();
  SteadyClock::time_point last_mark = begun;

  // Writes progress and trace while the operation is still RUNNING.
  void save(const std::optional<std::pair<std::string, double>>& stage) {
    // The trace is copied under the lock and written after releasing it, so the work's next stage
    // or step does not wait on the database.
    std::string trace_text;
    {
      std::lock_guard lock(mutex);
      trace_text = trace.dump();
    }
    database.write([&](storage::Connection& connection) {
      // A stage also moves the row's stage name and progress; steps and engine changes write only
      // the trace.
      if (stage) {
        connection
            .prepare(
                "UPDATE operations SET stage = ?, progress = ?, trace = ?, updated_at = ? "
                "WHERE id = ? AND attempts = ? AND state = 'RUNNING'")
            .bind_all(stage->first, stage->second, trace_text, clock.iso_now(), id, attempt)
            .run();
      } else {
        connection
            .prepare(
                "UPDATE operations SET trace = ?, updated_at = ? "
                "WHERE id = ? AND attempts = ? AND state = 'RUNNING'")
            .bind_all(trace_text, clock.iso_now(), id, attempt)
            .run();
      }
    });
  }
};

// One entry of running_, made by run; take_next stores a null pointer in its place until run
// replaces it.
struct Runner::Running {
  std::shared_ptr<Job::Shared> shared;
  SteadyClock::time_point deadline;
};

Job::Job(Operation operation, std::shared_ptr<Shared> shared)
    : operation_(std::move(operation)), shared_(std::move(shared)) {}

// at_ms counts from the run's start. Resetting last_mark makes the next step's ms count from this
// stage: a stage at 120 ms and a step at 150 ms gives the step 30 ms.
void Job::stage(std::string_view name, double progress) {
  {
    std::lock_guard lock(shared_->mutex);
    auto now = SteadyClock::now();
    shared_->trace["stages"].push_back(
        {{"stage", name}, {"at_ms", milliseconds_between(shared_->begun, now)}});
    shared_->last_mark = now;
  }
  operation_.stage = name;
  operation_.progress = progress;
  shared_->save(std::pair{std::string(name), progress});
}

// ms is the time since the previous stage or step, whichever was last.
void Job::step(std::string_view name, nlohmann::json detail) {
  {
    std::lock_guard lock(shared_->mutex);
    auto now = SteadyClock::now();
    shared_->trace["steps"].push_back({{"name", name},
                                       {"ms", milliseconds_between(shared_->last_mark, now)},
                                       {"detail", std::move(detail)}});
    shared_->last_mark = now;
  }
  shared_->save(std::nullopt);
}

void Job::engine(std::string_view name) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->trace["engine"] = name;
  }
  shared_->save(std::nullopt);
}

// A stop is only a request; the work decides when to check it and return.
bool Job::stopped() const { return shared_->stopped.load(); }

Runner::Runner(storage::Database& database, const common::Clock& clock, RunnerOptions options)
    : database_(database), clock_(clock), options_(options) {}

// Joins the threads, so a running work function delays destruction until it returns.
Runner::~Runner() { stop(); }

// Registering a kind again replaces the earlier work and options. Held under mutex_ because run
// and notify_failed read kinds_ from other threads.
void Runner::register_kind(std::string kind, WorkFunction work, KindOptions options) {
  std::lock_guard lock(mutex_);
  kinds_.insert_or_assign(std::move(kind), Kind{std::move(work), std::move(options)});
}

// Only the first call does anything; a second returns at once.
void Runner::start() {
  {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
  }
  // Nothing runs in this process yet: whatever the table calls RUNNING was
  // cut off by the end of an earlier one.
  auto interrupted = database_.write([&](storage::Connection& connection) {
    std::vector<std::string> ids;
    auto query = connection.prepare("SELECT id FROM operations WHERE state = 'RUNNING'");
    while (query.step()) ids.push_back(query.column_text(0));
    std::string now = clock_.iso_now();
    connection
        .prepare(
            "UPDATE operations SET state = 'ERROR', error_code = 'interrupted', "
            "error_message = ?, updated_at = ?, finished_at = ? WHERE state = 'RUNNING'")
        .bind_all(texts::kInterrupted, now, now)
        .run();
    return ids;
  });
  // Hooks run after the write has returned, outside its callback, and only for the rows this call
  // marked interrupted.
  for (const auto& id : interrupted) notify_failed(id);

  std::lock_guard lock(mutex_);
  // Workers start after the cleanup, so none can take a row while it is still being reset.
  for (int i = 0; i < options_.workers; ++i) workers_.emplace_back([this] { work_loop(); });
  watchdog_ = std::thread([this] { watchdog_loop(); });
}

// A second call returns immediately; stop before start finds no threads to join.
void Runner::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  // notify_all wakes every worker and the watchdog, which each recheck stopping_ and exit.
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
  if (watchdog_.joinable()) watchdog_.join();
}

// The key check comes first: a request repeating an earlier key gets that operation back even
// after it finished, before the subject is considered. Only a fresh insert is reported as created.
Started Runner::begin(const StartRequest& request) {
  auto started = database_.write([&](storage::Connection& connection) -> Started {
    if (request.idempotency_key) {
      auto named = select_one(connection, "user_id = ? AND kind = ? AND idempotency_key = ?",
                              request.user_id, request.kind, *request.idempotency_key);
      if (named) return {*std::move(named), StartOutcome::same_key};
    }
    // An empty subject turns off the one-active-run-per-subject check.
    if (!request.subject.empty()) {
      auto running = select_one(connection,
                                "user_id = ? AND kind = ? AND subject = ? AND state IN "
                                "('QUEUED', 'RUNNING') ORDER BY queue_order DESC LIMIT 1",
                                request.user_id, request.kind, request.subject);
      if (running) return {*std::move(running), StartOutcome::subject_running};
    }
    std::string id = common::random_uuid();
    std::string now = clock_.iso_now();
    auto insert = connection.prepare(
        "INSERT INTO operations (id, user_id, kind, idempotency_key, subject, state, input, "
        "trace, queue_order, created_at, updated_at) "
        "VALUES (?, ?, ?, ?, ?, 'QUEUED', ?, ?, ?, ?, ?)");
    // Bound one by one because the key column takes NULL when no key was given.
    insert.bind(1, id).bind(2, request.user_id).bind(3, request.kind);
    if (request.idempotency_key) {
      insert.bind(4, *request.idempotency_key);
    } else {
      insert.bind(4, storage::Null{});
    }
    insert.bind(5, request.subject)
        .bind(6, request.input.dump())
        .bind(7, empty_trace().dump())
        .bind(8, next_queue_order(connection))
        .bind(9, now)
        .bind(10, now)
        .run();
    return {*select_one(connection, "id = ?", id), StartOutcome::created};
  });
  // Only a new row needs a worker; the same_key and subject_running answers leave the queue
  // unchanged.
  if (started.outcome == StartOutcome::created) wake_workers();
  return started;
}

// Only ERROR and CANCELLED rows are reset; queued, running or ready ones are returned unchanged.
// attempts is not reset, so take_next gives the new run a higher attempt number than any run still
// returning from before.
std::optional<Operation> Runner::resume(std::string_view user_id, std::string_view id) {
  auto resumed = database_.write([&](storage::Connection& connection) -> std::optional<Operation> {
    auto operation = select_one(connection, "id = ? AND user_id = ?", id, user_id);
    if (!operation) return std::nullopt;
    if (operation->state != State::error && operation->state != State::cancelled) {
      return operation;
    }
    connection
        .prepare(
            "UPDATE operations SET state = 'QUEUED', stage = '', progress = 0, result = NULL, "
            "error_code = NULL, error_message = NULL, finished_at = NULL, queue_order = ?, "
            "updated_at = ? WHERE id = ?")
        .bind_all(next_queue_order(connection), clock_.iso_now(), id)
        .run();
    return select_one(connection, "id = ?", id);
  });
  if (resumed && resumed->state == State::queued) wake_workers();
  return resumed;
}

// Only an active operation is changed; an inactive one, or none, is returned as found. The row
// turns CANCELLED first, then the running work is asked to stop.
std::optional<Operation> Runner::cancel(std::string_view user_id, std::string_view id) {
  bool changed = false;
  auto operation = database_.write([&](storage::Connection& connection) -> std::optional<Operation> {
    auto found = select_one(connection, "id = ? AND user_id = ?", id, user_id);
    if (!found || !found->active()) return found;
    std::string now = clock_.iso_now();
    connection
        .prepare(
            "UPDATE operations SET state = 'CANCELLED', error_code = 'cancelled', "
            "error_message = ?, updated_at = ?, finished_at = ? WHERE id = ?")
        .bind_all(texts::kCancelled, now, now, id)
        .run();
    changed = true;
    return select_one(connection, "id = ?", id);
  });
  if (!changed) return operation;
  {
    std::lock_guard lock(mutex_);
    // running_ is keyed by id and attempt, hence the scan. A null entry, taken but not yet
    // started, is passed over; its result is still refused later by finish, which only writes over
    // RUNNING rows.
    for (auto& [run, running] : running_) {
      if (run.id == id && running) running->shared->stopped = true;
    }
  }
  // Cancellation also calls the kind's failure hook.
  notify_failed(operation->id);
  return operation;
}

std::optional<Operation> Runner::find(std::string_view user_id, std::string_view id) {
  auto operation = database_.read([&](storage::Connection& connection) {
    return select_one(connection, "id = ? AND user_id = ?", id, user_id);
  });
  // The trace is cleared here for account-facing callers; find_any keeps it.
  if (operation) operation->trace = nullptr;
  return operation;
}

// The newest by creation time; queue_order breaks ties between rows created at the same instant.
std::optional<Operation> Runner::latest(std::string_view user_id, std::string_view kind,
                                        std::string_view subject) {
  auto operation = database_.read([&](storage::Connection& connection) {
    return select_one(connection,
                      "user_id = ? AND kind = ? AND subject = ? ORDER BY created_at DESC, "
                      "queue_order DESC LIMIT 1",
                      user_id, kind, subject);
  });
  if (operation) operation->trace = nullptr;
  return operation;
}

// No account filter and trace kept, for callers acting outside an account.
std::optional<Operation> Runner::find_any(std::string_view id) {
  return database_.read(
      [&](storage::Connection& connection) { return select_one(connection, "id = ?", id); });
}

// Polls every 20 ms, or sooner when a run ends and notifies idle_. Returns true only once no row
// is QUEUED and running_ is empty, false when the timeout passes first.
bool Runner::wait_idle(std::chrono::milliseconds timeout) {
  auto deadline = SteadyClock::now() + timeout;
  while (true) {
    bool queued = database_.read([](storage::Connection& connection) {
      auto query = connection.prepare("SELECT 1 FROM operations WHERE state = 'QUEUED' LIMIT 1");
      return query.step();
    });
    {
      std::unique_lock lock(mutex_);
      if (!queued && running_.empty()) return true;
      if (SteadyClock::now() >= deadline) return false;
      idle_.wait_for(lock, std::chrono::milliseconds(20));
    }
  }
}

// The generation counter lets a worker notice a start that happened while it was busy, even if it
// was not waiting when notify_all ran.
void Runner::wake_workers() {
  {
    std::lock_guard lock(mutex_);
    ++wake_generation_;
  }
  // All: the watchdog waits on the same condition.
  wake_.notify_all();
}

// The generation is read before take_next, so a start arriving during an empty take_next changes
// it and the wait that follows returns at once instead of sleeping up to kIdleRecheck.
void Runner::work_loop() {
  while (true) {
    std::uint64_t generation;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      generation = wake_generation_;
    }
    if (auto operation = take_next()) {
      run(*std::move(operation));
      continue;
    }
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, kIdleRecheck,
                   [&] { return stopping_ || wake_generation_ != generation; });
  }
}

// Wakes each watchdog_period, or earlier on a notify of wake_. It marks overdue runs stopped while
// holding mutex_, then releases it for the database writes so workers are not blocked behind them.
void Runner::watchdog_loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, options_.watchdog_period);
    auto now = SteadyClock::now();
    std::vector<RunKey> overdue;
    for (auto& [run, running] : running_) {
      // A run of an unknown kind gets a deadline of its start time, and checking stopped keeps a
      // run from being timed out twice.
      if (running && now >= running->deadline && !running->shared->stopped) {
        running->shared->stopped = true;
        overdue.push_back(run);
      }
    }
    if (overdue.empty()) continue;
    lock.unlock();
    for (const auto& run : overdue) {
      bool failed = database_.write([&](storage::Connection& connection) {
        std::string at = clock_.iso_now();
        connection
            .prepare(
                "UPDATE operations SET state = 'ERROR', error_code = 'timed_out', "
                "error_message = ?, updated_at = ?, finished_at = ? "
                "WHERE id = ? AND attempts = ? AND state = 'RUNNING'")
            .bind_all(texts::kTimedOut, at, at, run.id, run.attempt)
            .run();
        // changes() tells whether this attempt was still RUNNING; if it finished or was cancelled
        // meanwhile, no hook runs.
        auto changes = connection.prepare("SELECT changes()");
        changes.step();
        return changes.column_int(0) > 0;
      });
      if (failed) notify_failed(run.id);
    }
    lock.lock();
  }
}

// Oldest queue_order first. Selecting and marking happen in one write call, together with the
// running_ entry.
std::optional<Operation> Runner::take_next() {
  return database_.write([&](storage::Connection& connection) -> std::optional<Operation> {
    auto next = select_one(connection, "state = 'QUEUED' ORDER BY queue_order LIMIT 1");
    if (!next) return std::nullopt;
    std::string now = clock_.iso_now();
    connection
        .prepare(
            "UPDATE operations SET state = 'RUNNING', attempts = attempts + 1, started_at = ?, "
            "updated_at = ?, trace = ? WHERE id = ?")
        .bind_all(now, now, empty_trace().dump(), next->id)
        .run();
    auto taken = select_one(connection, "id = ?", next->id);
    // Registered as running before the write lock is released, so
    // wait_idle() never sees it neither queued nor running.
    std::lock_guard lock(mutex_);
    // A placeholder without a deadline; run fills it in, and the watchdog skips nulls until then.
    running_.emplace(RunKey{taken->id, taken->attempts}, nullptr);
    return taken;
  });
}

// The attempt number comes from the row as take_next left it, and every write for this run is
// limited to that attempt.
void Runner::run(Operation operation) {
  auto shared = std::make_shared<Job::Shared>(database_, clock_, operation.id, operation.attempts);
  RunKey run_key{operation.id, operation.attempts};
  const Kind* kind = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (auto found = kinds_.find(operation.kind); found != kinds_.end()) kind = &found->second;
    auto deadline = SteadyClock::now() + (kind ? kind->options.time_limit
                                               : std::chrono::milliseconds(0));
    running_[run_key] = std::make_shared<Running>(Running{shared, deadline});
  }

  nlohmann::json result = nullptr;
  std::optional<OperationError> error;
  if (!kind) {
    error = OperationError{"unknown_kind", std::string(texts::kUnknownKind)};
  } else {
    Job job(operation, shared);
    try {
      // A WorkFailed keeps its own code and message; any other exception is logged and reported to
      // the user as a generic failure.
      result = kind->work(job);
    } catch (const WorkFailed& failure) {
      error = failure.error();
    } catch (const std::exception& failure) {
      common::log_error("operation " + operation.kind, failure.what());
      error = OperationError{"failed", std::string(texts::kFailed)};
    }
  }

  nlohmann::json trace;
  {
    std::lock_guard lock(shared->mutex);
    // total_ms is set after the work returns, covering the whole run.
    shared->trace["total_ms"] = milliseconds_between(shared->begun, SteadyClock::now());
    trace = shared->trace;
  }
  finish(operation, error ? State::error : State::ready, result, error, trace);
  {
    std::lock_guard lock(mutex_);
    // Erased only after finish has written, so wait_idle cannot report idle before the outcome is
    // stored.
    running_.erase(run_key);
  }
  idle_.notify_all();
}

void Runner::finish(const Operation& operation, State state, const nlohmann::json& result,
                    const std::optional<OperationError>& error, const nlohmann::json& trace) {
  // Only the attempt that is still RUNNING takes the outcome: one cancelled
  // or timed out meanwhile keeps the state it was given, and a run that was
  // cancelled and resumed belongs to its newer attempt.
  bool stored = database_.write([&](storage::Connection& connection) {
    std::string now = clock_.iso_now();
    auto update = connection.prepare(
        "UPDATE operations SET state = ?, progress = ?, result = ?, error_code = ?, "
        "error_message = ?, trace = ?, updated_at = ?, finished_at = ? "
        "WHERE id = ? AND attempts = ? AND state = 'RUNNING'");
    // A finished run reports progress 1; a failed one keeps the progress it last reached.
    update.bind(1, state_name(state)).bind(2, state == State::ready ? 1.0 : operation.progress);
    if (state == State::ready) {
      update.bind(3, result.dump()).bind(4, storage::Null{}).bind(5, storage::Null{});
    } else {
      update.bind(3, storage::Null{}).bind(4, error->code).bind(5, error->message);
    }
    update.bind(6, trace.dump())
        .bind(7, now)
        .bind(8, now)
        .bind(9, operation.id)
        .bind(10, operation.attempts)
        .run();
    auto changes = connection.prepare("SELECT changes()");
    changes.step();
    bool changed = changes.column_int(0) > 0;
    // No row changed means another path ended this attempt, or a newer attempt took the operation.
    if (!changed) {
      // Keep the trace of work that was stopped under it, unless a newer
      // attempt has taken the operation since.
      connection.prepare("UPDATE operations SET trace = ? WHERE id = ? AND attempts = ?")
          .bind_all(trace.dump(), operation.id, operation.attempts)
          .run();
    }
    return changed;
  });
  // Only the call that stored the ERROR runs the hook, so a run already timed out or cancelled
  // does not trigger it twice.
  if (stored && state == State::error) notify_failed(operation.id);
}

// The operation is read again, so the hook sees the stored state. The hook is copied under mutex_
// but called outside it, and its exceptions are logged and swallowed.
void Runner::notify_failed(const std::string& id) {
  auto operation = find_any(id);
  if (!operation) return;
  EndedHook hook;
  {
    std::lock_guard lock(mutex_);
    if (auto kind = kinds_.find(operation->kind); kind != kinds_.end()) {
      hook = kind->second.options.on_failed;
    }
  }
  if (!hook) return;
  try {
    hook(*operation);
  } catch (const std::exception& failure) {
    common::log_error("operation " + operation->kind, failure.what());
  }
}

}  // namespace tevra::operations
