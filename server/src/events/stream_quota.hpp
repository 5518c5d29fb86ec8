#pragma once
// How many event streams may be open at once, per account and in all.
//
// Each open stream holds one of the server's worker threads for as long as
// it is open (the HTTP library writes a streamed answer from the thread that
// took the request). Without caps, a few hundred streams from one account
// take every worker and freeze every other request; the global cap leaves
// workers for ordinary requests whatever the streams do.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

namespace tevra::events {

struct StreamLimits {
  std::size_t per_account = 16;  // windows and reconnects of one person
  std::size_t total = 384;       // of the server's 512 workers
};

class StreamQuota;

// One open stream's place in the quota, given back when it is destroyed.
class StreamSlot {
public:
  StreamSlot(StreamQuota& quota, std::string user_id);
  ~StreamSlot();
  StreamSlot(const StreamSlot&) = delete;
  StreamSlot& operator=(const StreamSlot&) = delete;

private:
  StreamQuota& quota_;
  const std::string user_id_;
};

enum class QuotaRefusal {
  account_full,  // the account has its cap of streams open
  server_full,   // the server has its cap of streams open
};

class StreamQuota {
public:
  explicit StreamQuota(StreamLimits limits);

  // A slot for one more stream of the account, or why there is none.
  std::variant<std::unique_ptr<StreamSlot>, QuotaRefusal> acquire(const std::string& user_id);

private:
  friend class StreamSlot;
  void release(const std::string& user_id);

  const StreamLimits limits_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::size_t> by_account_;
  std::size_t total_ = 0;
};

}  // namespace tevra::events
