#pragma once
// The assistant backed by an OpenAI-compatible chat completions endpoint
// (a local model server, for instance), used in place of the local agent
// when one is configured. The model chooses among the same tools; each
// call and result is streamed as the local agent's are.

#include <string>

#include "architect/agent/generator.hpp"
#include "architect/tools/toolbox.hpp"
#include "common/endpoint_url.hpp"
#include "generation/model_endpoint.hpp"

namespace tevra::architect {

class ModelAgent : public Generator {
public:
  // Throws std::invalid_argument when base_url is not an http(s) address.
  ModelAgent(const Toolbox& tools, generation::ModelEndpoint endpoint);

  void answer(const RunRequest& request, RunStream& stream) override;
  bool online() const override { return true; }

private:
  nlohmann::json complete(const nlohmann::json& messages) const;

  const Toolbox& tools_;
  generation::ModelEndpoint endpoint_;
  common::EndpointUrl url_;
};

}  // namespace tevra::architect
