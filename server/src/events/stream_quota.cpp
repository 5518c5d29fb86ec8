/*
 * Counts open streams per account and overall under one mutex, and refuses a new stream past
 * either limit. Each granted StreamSlot gives its count back from its destructor, so a stream
 * keeps its place for as long as its slot lives.
 */
#include "events/stream_quota.hpp"

namespace tevra::events {

StreamSlot::StreamSlot(StreamQuota& quota, std::string user_id)
    : quota_(quota), user_id_(std::move(user_id)) {}

StreamSlot::~StreamSlot() { quota_.release(user_id_); }

StreamQuota::StreamQuota(StreamLimits limits) : limits_(limits) {}

std::variant<std::unique_ptr<StreamSlot>, QuotaRefusal> StreamQuota::acquire(
    const std::string& user_id) {
  std::lock_guard lock(mutex_);
  std::size_t& open = by_account_[user_id];
  if (open >= limits_.per_account) return QuotaRefusal::account_full;
  if (total_ >= limits_.total) {
    // operator[] created an entry for an unseen account, so it is erased again on refusal to keep
    // unused accounts out of the map.
    if (open == 0) by_account_.erase(user_id);
    return QuotaRefusal::server_full;
  }
  ++open;
  ++total_;
  return std::make_unique<StreamSlot>(*this, user_id);
}

void StreamQuota::release(const std::string& user_id) {
  std::lock_guard lock(mutex_);
  auto found = by_account_.find(user_id);
  if (found == by_account_.end()) return;
  --total_;
  // An account's entry is removed when its last stream ends.
  if (--found->second == 0) by_account_.erase(found);
}

}  // namespace tevra::events
