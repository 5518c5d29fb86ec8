#pragma once

#include <vector>

#include "core/bridge/command.hpp"

namespace tevra::testing {

// Collects what a command answered through the Reply handles it was given.
struct ReplyRecorder {
  std::vector<CommandResult> answers;

  Reply reply() {
    return Reply([this](CommandResult result) { answers.push_back(std::move(result)); });
  }
};

inline CommandResult error(std::string_view message) { return CommandError{std::string(message)}; }

}  // namespace tevra::testing
