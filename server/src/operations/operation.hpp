#pragma once
// One piece of slow work as the operations table keeps it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tevra::operations {

enum class State { queued, running, ready, error, cancelled };

// "QUEUED", "RUNNING", "READY", "ERROR", "CANCELLED".
std::string_view state_name(State state);
std::optional<State> parse_state(std::string_view name);

struct OperationError {
  std::string code;     // for programs: "interrupted", "timed_out", "failed", or the work's own
  std::string message;  // for the user, in Portuguese
};

struct Operation {
  std::string id;
  std::string user_id;
  std::string kind;                            // "INDEX_SOURCE", "GENERATE_LESSON", ...
  std::optional<std::string> idempotency_key;  // unique per account and kind
  std::string subject;                         // what it works on (a source id, a track id)
  State state = State::queued;
  std::string stage;                     // the work's own step name, "" before it says one
  double progress = 0;                   // 0 to 1
  nlohmann::json input;                  // what the starter handed over
  nlohmann::json result;                 // null until READY
  std::optional<OperationError> error;   // set in ERROR and CANCELLED
  nlohmann::json trace;                  // {engine, stages: [...], steps: [...], total_ms}
  int attempts = 0;                      // runs started, resumes included
  std::string created_at;                // ISO 8601 UTC, from the server clock
  std::string updated_at;
  std::optional<std::string> started_at;
  std::optional<std::string> finished_at;

  // QUEUED or RUNNING.
  bool active() const { return state == State::queued || state == State::running; }
};

// Every field under its own name, state as its name; the trace is left out
// (it is for the admin console, not for the account).
nlohmann::json operation_json(const Operation& operation);

}  // namespace tevra::operations
