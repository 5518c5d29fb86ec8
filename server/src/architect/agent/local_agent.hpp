#pragma once
// The assistant that needs no model: it understands a set of requests in
// Brazilian Portuguese (see intents.hpp), calls the matching tool and says
// what came of it.

#include "architect/agent/generator.hpp"
#include "architect/tools/toolbox.hpp"

namespace tevra::architect {

class LocalAgent : public Generator {
public:
  explicit LocalAgent(const Toolbox& tools);

  void answer(const RunRequest& request, RunStream& stream) override;
  bool online() const override { return true; }

private:
  const Toolbox& tools_;
};

}  // namespace tevra::architect
