#pragma once
// The one way the server asks for generated content (lessons today;
// questions, answers and summaries use the same task shape). A task carries
// the deterministic local writer, which always works offline, and the
// instructions a language model would follow. With a model endpoint
// configured (the assistant's), the model writes first; its output is
// checked against the task's schema and any failure falls back to the local
// writer, which the trace records.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/endpoint_url.hpp"
#include "generation/model_endpoint.hpp"

namespace tevra::generation {

// The first problem of an output against a schema, or none when it fits.
using SchemaCheck = std::function<std::optional<std::string>(const nlohmann::json& output)>;

struct Task {
  std::string kind;          // "lesson", for traces and logs
  std::string instructions;  // the model's system message: what to write and in which JSON shape
  nlohmann::json input;      // the material, handed to the model as JSON
  std::function<nlohmann::json()> write_locally;
  SchemaCheck check;
};

inline constexpr std::string_view kLocalEngine = "local";

struct Trace {
  std::string engine;                   // "local" or the model's name
  std::optional<std::string> fallback;  // why the model's output was not used
  std::int64_t milliseconds = 0;
};

struct Generated {
  nlohmann::json output;  // fits the task's schema
  Trace trace;
};

class Generator {
public:
  // An endpoint without base_url: only the local writer is used. Throws
  // std::invalid_argument when base_url is not an http(s) address.
  explicit Generator(ModelEndpoint endpoint);

  Generated run(const Task& task) const;

  bool has_model() const { return !endpoint_.base_url.empty(); }

private:
  // The model's JSON answer to the task; throws std::runtime_error with a
  // reason for the trace when there is none.
  nlohmann::json ask_model(const Task& task) const;

  ModelEndpoint endpoint_;
  std::optional<common::EndpointUrl> url_;
};

}  // namespace tevra::generation
