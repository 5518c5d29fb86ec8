#pragma once
// Fan-out of account events to open streams. Resource areas publish every
// change of an account; each of that account's open streams (and no other)
// receives it. Publishing never waits on a stream: each stream has a bounded
// queue, and a stream that falls that far behind is dropped (its client
// reconnects and resynchronises).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "events/stream_event.hpp"
#include "http/session.hpp"

namespace tevra::events {

// Events a stream may have waiting before it counts as stuck.
inline constexpr std::size_t kStreamQueueLimit = 256;

using Frame = std::shared_ptr<const std::string>;  // one encoded SSE message, shared by all streams

class Subscription {
public:
  enum class State {
    open,
    token_ended,  // the token was revoked: tell the client, then close
    overflowed,   // the stream fell behind: drop it
    shut_down,    // the server is stopping
  };

  struct Wakeup {
    std::vector<Frame> frames;
    State state;
  };

  Subscription(std::string user_id, http::TokenDigest token, std::size_t queue_limit);

  // Waits until frames arrive, the stream has to end, or the deadline passes.
  Wakeup wait(std::chrono::steady_clock::time_point deadline);

  const std::string& user_id() const { return user_id_; }
  const http::TokenDigest& token() const { return token_; }

private:
  friend class EventBus;
  void deliver(const Frame& frame);
  void end(State state);

  const std::string user_id_;
  const http::TokenDigest token_;
  const std::size_t queue_limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Frame> queue_;
  State state_ = State::open;
};

class EventBus {
public:
  explicit EventBus(std::size_t queue_limit = kStreamQueueLimit);

  std::shared_ptr<Subscription> subscribe(std::string user_id, http::TokenDigest token);
  void unsubscribe(const std::shared_ptr<Subscription>& subscription);

  void publish(const std::string& user_id, const StreamEvent& event);

  // Ends the streams opened with this token.
  void end_token(const http::TokenDigest& token);

  // Ends every stream, now and later; called when the server stops.
  void shut_down();

private:
  const std::size_t queue_limit_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::vector<std::shared_ptr<Subscription>>> by_user_;
  bool shut_down_ = false;
};

}  // namespace tevra::events
