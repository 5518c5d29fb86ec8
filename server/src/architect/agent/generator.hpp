#pragma once
// Where the assistant's answers come from. The route opens the run and
// closes it; a generator fills it with text, reasoning and tool calls. The
// local agent is the default; a configured model endpoint can take its
// place without the route or the app noticing.

#include <stdexcept>
#include <string>
#include <vector>

#include "architect/agent/run_stream.hpp"
#include "architect/turn.hpp"

namespace tevra::architect {

struct RunRequest {
  std::string user_id;
  std::string message;  // the newest user message
  bool guided;          // a "Modo Orientador" conversation
  std::vector<Turn> history;  // the thread's earlier turns, oldest first
};

// An answer that cannot be given; its message is shown to the user as the
// run's error.
class RunFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class Generator {
public:
  virtual ~Generator() = default;
  // Answers the request into the stream. Throws only for faults; an answer
  // that cannot be given is reported as the run's error by the caller.
  virtual void answer(const RunRequest& request, RunStream& stream) = 0;
  // Whether answers can be produced now (the assistant's availability).
  virtual bool online() const = 0;
};

}  // namespace tevra::architect
