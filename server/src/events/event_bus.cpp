/*
 * Keeps each account's list of open stream subscriptions and pushes every published event into
 * their queues. publish encodes the event once as an SSE frame and shares that string among all of
 * the account's subscriptions. Each subscription's own mutex and condition variable hand frames to
 * the thread blocked in wait. A subscription leaves the open state at most once, by overflow,
 * token end or shut-down, and takes no frames after that.
 */
#include "events/event_bus.hpp"

#include <algorithm>

#include "events/sse.hpp"

namespace tevra::events {

Subscription::Subscription(std::string user_id, http::TokenDigest token, std::size_t queue_limit)
    : user_id_(std::move(user_id)), token_(token), queue_limit_(queue_limit) {}

Subscription::Wakeup Subscription::wait(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  // This returns early on new frames or a state change; otherwise it returns at the deadline with
  // an empty batch and the state still open.
  wake_.wait_until(lock, deadline, [&] { return !queue_.empty() || state_ != State::open; });
  // The whole queue is handed over as one batch and cleared, so each frame is returned once.
  Wakeup wakeup{{queue_.begin(), queue_.end()}, state_};
  queue_.clear();
  return wakeup;
}

void Subscription::deliver(const Frame& frame) {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::open) return;
    // A full queue is not trimmed: its pending frames are dropped and the stream is marked
    // overflowed.
    if (queue_.size() >= queue_limit_) {
      queue_.clear();
      state_ = State::overflowed;
    } else {
      queue_.push_back(frame);
    }
  }
  // The notify happens after the lock is released so the woken thread need not wait for it.
  wake_.notify_one();
}

void Subscription::end(State state) {
  {
    std::lock_guard lock(mutex_);
    // Only the first reason for ending sticks; later calls leave the state unchanged.
    if (state_ != State::open) return;
    state_ = state;
  }
  wake_.notify_one();
}

EventBus::EventBus(std::size_t queue_limit) : queue_limit_(queue_limit) {}

std::shared_ptr<Subscription> EventBus::subscribe(std::string user_id, http::TokenDigest token) {
  auto subscription = std::make_shared<Subscription>(user_id, token, queue_limit_);
  std::lock_guard lock(mutex_);
  // A subscription made after shut_down comes back already ended and is never registered.
  if (shut_down_) {
    subscription->end(Subscription::State::shut_down);
  } else {
    by_user_[std::move(user_id)].push_back(subscription);
  }
  return subscription;
}

void EventBus::unsubscribe(const std::shared_ptr<Subscription>& subscription) {
  std::lock_guard lock(mutex_);
  auto found = by_user_.find(subscription->user_id());
  if (found == by_user_.end()) return;
  std::erase(found->second, subscription);
  // Empty lists are erased so by_user_ holds only accounts with registered subscriptions.
  if (found->second.empty()) by_user_.erase(found);
}

void EventBus::publish(const std::string& user_id, const StreamEvent& event) {
  // Encoding happens before the bus lock is taken, keeping the locked section short.
  auto frame = std::make_shared<const std::string>(sse_message(event.to_json()));
  std::lock_guard lock(mutex_);
  auto found = by_user_.find(user_id);
  if (found == by_user_.end()) return;
  for (const auto& subscription : found->second)
    subscription->deliver(frame);
}

void EventBus::end_token(const http::TokenDigest& token) {
  std::lock_guard lock(mutex_);
  for (const auto& [user_id, subscriptions] : by_user_) {
    for (const auto& subscription : subscriptions) {
      if (subscription->token() == token) subscription->end(Subscription::State::token_ended);
    }
  }
}

void EventBus::shut_down() {
  std::lock_guard lock(mutex_);
  shut_down_ = true;
  for (const auto& [user_id, subscriptions] : by_user_) {
    for (const auto& subscription : subscriptions) {
      subscription->end(Subscription::State::shut_down);
    }
  }
}

}  // namespace tevra::events
