/*
 * Gives every copy of a Reply one shared Channel. An atomic flag lets only the first answer reach
 * the sink, and the Channel destructor, run when the last copy goes, answers "Command failed" if
 * nothing was sent.
 */
#include "core/bridge/command.hpp"

#include <atomic>

#include "core/bridge/bridge_errors.hpp"

namespace tevra {

struct Reply::Channel {
  explicit Channel(Sink answer) : sink(std::move(answer)) {}
  ~Channel() {
    if (!answered.exchange(true)) sink(CommandError{std::string(kCommandFailed)});
  }

  void send(CommandResult result) {
    if (!answered.exchange(true)) sink(std::move(result));
  }

  Sink sink;
  std::atomic<bool> answered{false};
};

Reply::Reply(Sink sink) : channel_(std::make_shared<Channel>(std::move(sink))) {}

void Reply::resolve(Json value) const { channel_->send(std::move(value)); }

void Reply::reject(std::string message) const { channel_->send(CommandError{std::move(message)}); }

// Only sets the flag, so the destructor stays silent and later resolve or reject calls are
// dropped.
void Reply::abandon() const { channel_->answered = true; }

}  // namespace tevra
