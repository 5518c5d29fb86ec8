#pragma once
// The one runner of slow work. Areas register a work function per kind;
// starts are stored in the operations table and taken in order by a small
// fixed pool of worker threads.
//
// Rules every kind gets:
// - a second start with the same idempotency key (per account and kind)
//   answers the operation that key already named, whatever its state;
// - a start for a subject that has an active operation of the same kind
//   answers that one instead of queueing a second;
// - work that runs past its kind's time limit is failed ("timed_out") and
//   whatever it returns later is dropped;
// - at start-up, work left RUNNING by a process that stopped mid-way is
//   failed ("interrupted") with a message the user can act on, never left
//   running; QUEUED work is taken up again;
// - each run records a trace: stages with their times, steps, the engine.

#include <chrono>
#include <compare>
#include <cstdint>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/clock.hpp"
#include "operations/operation.hpp"
#include "storage/database.hpp"

namespace tevra::operations {

// Thrown by a work function to end its operation in ERROR with a message
// for the user.
class WorkFailed : public std::runtime_error {
public:
  WorkFailed(std::string code, std::string message);
  const OperationError& error() const { return error_; }

private:
  OperationError error_;
};

// What a work function sees of its operation while it runs. Calls are
// cheap enough for every stage but are written to the database: report
// steps, not loop iterations.
class Job {
public:
  const Operation& operation() const { return operation_; }
  const nlohmann::json& input() const { return operation_.input; }

  // Enters a named stage ("PREPARING", "GENERATING", ...) at a progress from
  // 0 to 1; the trace records when each stage began.
  void stage(std::string_view name, double progress);
  // Records a finished step in the trace with the milliseconds since the
  // previous step or stage, and optional details.
  void step(std::string_view name, nlohmann::json detail = nlohmann::json::object());
  // Which engine did the work ("local", or the model's name).
  void engine(std::string_view name);

  // True once the operation was cancelled or timed out; long work checks
  // it between steps and stops early.
  bool stopped() const;

private:
  friend class Runner;
  struct Shared;
  Job(Operation operation, std::shared_ptr<Shared> shared);

  Operation operation_;
  std::shared_ptr<Shared> shared_;
};

// The work of one kind: returns the result to store (READY), throws
// WorkFailed for a failure the user should read (ERROR); any other
// exception is logged and stored as a general failure.
using WorkFunction = std::function<nlohmann::json(Job&)>;
// Called after an operation of the kind ends in ERROR or CANCELLED, for any
// reason (the work failed, it timed out, it was cancelled, the server
// restarted under it), so the owning area can mark its own records. Runs on
// a runner thread or in start().
using EndedHook = std::function<void(const Operation&)>;

struct KindOptions {
  std::chrono::milliseconds time_limit{std::chrono::minutes(5)};
  EndedHook on_failed = {};
};

struct RunnerOptions {
  int workers = 2;
  // How often running work is checked against its time limit.
  std::chrono::milliseconds watchdog_period{std::chrono::milliseconds(250)};
};

struct StartRequest {
  std::string user_id;
  std::string kind;
  std::optional<std::string> idempotency_key;
  std::string subject;
  nlohmann::json input = nlohmann::json::object();
};

enum class StartOutcome {
  created,          // a new operation was queued
  same_key,         // the key already named this operation
  subject_running,  // the subject already had an active operation of the kind
};

struct Started {
  Operation operation;
  StartOutcome outcome;
};

class Runner {
public:
  Runner(storage::Database& database, const common::Clock& clock, RunnerOptions options = {});
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Registers the work of a kind. Call before start().
  void register_kind(std::string kind, WorkFunction work, KindOptions options = {});

  // Fails work left RUNNING by an earlier process, then starts the workers.
  void start();
  // Stops the workers after the work in hand returns (its result is
  // stored). Safe more than once; the destructor calls it.
  void stop();

  // Queues an operation or answers the one it adopts (see the rules above).
  Started begin(const StartRequest& request);
  // Queues a failed or cancelled operation again under the same id; an
  // active or finished one is answered as it is. Nothing for another
  // account's or an unknown id.
  std::optional<Operation> resume(std::string_view user_id, std::string_view id);
  // Cancels an active operation (running work is told to stop and its
  // result is dropped); others are answered as they are.
  std::optional<Operation> cancel(std::string_view user_id, std::string_view id);

  std::optional<Operation> find(std::string_view user_id, std::string_view id);
  // The newest operation of a kind for a subject.
  std::optional<Operation> latest(std::string_view user_id, std::string_view kind,
                                  std::string_view subject);
  // The operation with its trace, for the admin console.
  std::optional<Operation> find_any(std::string_view id);

  // Blocks until no operation is queued or running in this process, or the
  // timeout passes; true when idle. For tests and the benchmark.
  bool wait_idle(std::chrono::milliseconds timeout);

private:
  struct Kind {
    WorkFunction work;
    KindOptions options;
  };
  struct Running;
  // One run of an operation: its id and the attempt the run was taken as.
  struct RunKey {
    std::string id;
    int attempt;
    auto operator<=>(const RunKey&) const = default;
  };

  void wake_workers();
  void work_loop();
  void watchdog_loop();
  std::optional<Operation> take_next();
  void run(Operation operation);
  void finish(const Operation& operation, State state, const nlohmann::json& result,
              const std::optional<OperationError>& error, const nlohmann::json& trace);
  void notify_failed(const std::string& id);

  storage::Database& database_;
  const common::Clock& clock_;
  RunnerOptions options_;
  std::map<std::string, Kind, std::less<>> kinds_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::uint64_t wake_generation_ = 0;  // bumped by every queued start
  bool stopping_ = false;
  bool started_ = false;
  std::map<RunKey, std::shared_ptr<Running>> running_;
  std::vector<std::thread> workers_;
  std::thread watchdog_;
};

}  // namespace tevra::operations
