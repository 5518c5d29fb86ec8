#pragma once
// The assistant backed by an OpenAI-compatible chat completions endpoint
// (a local model server, for instance), used in place of the local agent
// when one is configured. The model chooses among the same tools; each
// call and result is streamed as the local agent's are.

#include <string>

#include "architect/agent/generator.hpp"
#include "architect/tools/toolbox.hpp"
#include "common/endpoint_url.hpp"

namespace tevra::architect {

struct ModelEndpoint {
  std::string base_url;  // "http://127.0.0.1:8080/v1"; empty: no model, the local agent answers
  std::string model = {};    // the model name the endpoint expects
  std::string api_key = {};  // sent as a bearer token when not empty; never logged
};

class ModelAgent : public Generator {
public:
  // Throws std::invalid_argument when base_url is not an http(s) address.
  ModelAgent(const Toolbox& tools, ModelEndpoint endpoint);

  void answer(const RunRequest& request, RunStream& stream) override;
  bool online() const override { return true; }

private:
  nlohmann::json complete(const nlohmann::json& messages) const;

  const Toolbox& tools_;
  ModelEndpoint endpoint_;
  common::EndpointUrl url_;
};

}  // namespace tevra::architect
