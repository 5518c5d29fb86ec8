/*
 * Converts operation states to and from their stored names, and an Operation to the JSON an
 * account sees. One table, kStateNames, serves both directions, so a name changed there changes
 * both the writing and the parsing.
 */
#include "operations/operation.hpp"

#include <array>
#include <utility>

namespace tevra::operations {

namespace {

// Each state paired with the text stored in the operations table's state column.
constexpr std::array<std::pair<State, std::string_view>, 5> kStateNames{{
    {State::queued, "QUEUED"},
    {State::running, "RUNNING"},
    {State::ready, "READY"},
    {State::error, "ERROR"},
    {State::cancelled, "CANCELLED"},
}};

nlohmann::json optional_text(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace

// All five states are listed, so the "ERROR" fallback is reached only by a value outside the enum.
std::string_view state_name(State state) {
  for (const auto& [value, name] : kStateNames) {
    if (value == state) return name;
  }
  return "ERROR";
}

// Exact, case-sensitive match: "queued" gives nothing.
std::optional<State> parse_state(std::string_view name) {
  for (const auto& [value, text] : kStateNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

// user_id, input and trace are left out; optional texts and a missing error appear as JSON null.
nlohmann::json operation_json(const Operation& operation) {
  return {
      {"id", operation.id},
      {"kind", operation.kind},
      {"idempotency_key", optional_text(operation.idempotency_key)},
      {"subject", operation.subject},
      {"state", state_name(operation.state)},
      {"stage", operation.stage},
      {"progress", operation.progress},
      {"result", operation.result},
      {"error", operation.error ? nlohmann::json{{"code", operation.error->code},
                                                 {"message", operation.error->message}}
                                : nlohmann::json(nullptr)},
      {"attempts", operation.attempts},
      {"created_at", operation.created_at},
      {"updated_at", operation.updated_at},
      {"started_at", optional_text(operation.started_at)},
      {"finished_at", optional_text(operation.finished_at)},
  };
}

}  // namespace tevra::operations
