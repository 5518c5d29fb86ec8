/*
 * Reads a server-sent event stream on a background thread. The response handler records status and
 * headers, receive splits the body into events, and the thread marks the stream closed when the
 * request returns. All shared state sits under mutex_, and each change wakes changed_, on which
 * next, wait_closed and status wait with their timeouts.
 */
#include "support/sse_client.hpp"

namespace tevra::test_support {

SseClient::SseClient(int port, std::string path_and_query) : client_("127.0.0.1", port) {
  // The stream may sit quiet for up to a minute before the read gives up.
  client_.set_read_timeout(std::chrono::seconds(60));
  reader_ = std::thread([this, path = std::move(path_and_query)] {
    client_.Get(
        path,
        [this](const httplib::Response& response) {
          std::lock_guard lock(mutex_);
          status_ = response.status;
          headers_ = response.headers;
          changed_.notify_all();
          return true;
        },
        [this](const char* data, std::size_t size) {
          receive(data, size);
          return true;
        });
    // Reached when the stream ends, fails or is stopped by the destructor.
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  });
}

SseClient::~SseClient() {
  // stop ends the blocking Get so that join can return.
  client_.stop();
  reader_.join();
}

void SseClient::receive(const char* data, std::size_t size) {
  std::lock_guard lock(mutex_);
  buffer_.append(data, size);
  std::size_t end;
  // A partial event stays in buffer_ until its blank line arrives in a later chunk; only \n line
  // ends are recognised.
  while ((end = buffer_.find("\n\n")) != std::string::npos) {
    std::string block = buffer_.substr(0, end);
    buffer_.erase(0, end + 2);
    SseEvent event;
    std::size_t start = 0;
    while (start <= block.size()) {
      std::size_t line_end = block.find('\n', start);
      std::string line = block.substr(start, line_end - start);
      if (line.starts_with("event: ")) event.name = line.substr(7);
      // Several data lines are joined with nothing between them.
      if (line.starts_with("data: ")) event.data += line.substr(6);
      if (line_end == std::string::npos) break;
      start = line_end + 1;
    }
    events_.push_back(std::move(event));
  }
  changed_.notify_all();
}

std::optional<SseEvent> SseClient::next(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, timeout, [&] { return !events_.empty() || closed_; });
  // Events queued before the close are still handed out; once the queue is empty, a close or a
  // timeout gives nothing.
  if (events_.empty()) return std::nullopt;
  SseEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

bool SseClient::wait_closed(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return closed_; });
}

int SseClient::status() {
  std::unique_lock lock(mutex_);
  // Waits up to 5 s for the headers; the result is 0 when the stream closed with no response.
  changed_.wait_for(lock, std::chrono::seconds(5), [&] { return status_ != 0 || closed_; });
  return status_;
}

std::string SseClient::header(const std::string& name) {
  // Called first so the headers have had time to arrive; it releases its lock before this one is
  // taken.
  status();
  std::lock_guard lock(mutex_);
  auto found = headers_.find(name);
  return found == headers_.end() ? std::string() : found->second;
}

}  // namespace tevra::test_support
