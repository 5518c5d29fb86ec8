#pragma once
// Reads one server-sent event stream on its own thread, the way a browser's
// EventSource does, and hands the parsed events to the test.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <httplib.h>

namespace tevra::test_support {

struct SseEvent {
  std::string name;  // empty for an unnamed message
  std::string data;
};

class SseClient {
public:
  SseClient(int port, std::string path_and_query);
  ~SseClient();
  SseClient(const SseClient&) = delete;
  SseClient& operator=(const SseClient&) = delete;

  // The next event, or nothing when none arrives in time or the stream ended.
  std::optional<SseEvent> next(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // Waits for the server to end the stream; true when it did in time.
  bool wait_closed(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  int status();
  std::string header(const std::string& name);

private:
  void receive(const char* data, std::size_t size);

  httplib::Client client_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<SseEvent> events_;
  std::string buffer_;
  httplib::Headers headers_;
  int status_ = 0;
  bool closed_ = false;
  std::thread reader_;
};

}  // namespace tevra::test_support
