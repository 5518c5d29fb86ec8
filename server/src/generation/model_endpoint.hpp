#pragma once
// The language model the server may ask: both the assistant's agent and the
// content generator speak to the same OpenAI-compatible endpoint.

#include <string>

namespace tevra::generation {

// An OpenAI-compatible chat completions endpoint.
struct ModelEndpoint {
  std::string base_url;      // "http://127.0.0.1:8080/v1"; empty: no model
  std::string model = {};    // the model name the endpoint expects
  std::string api_key = {};  // sent as a bearer token when not empty; never logged
};

}  // namespace tevra::generation
