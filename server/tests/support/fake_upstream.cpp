#include "support/fake_upstream.hpp"

#include <stdexcept>

namespace tevra::test_support {

namespace {

constexpr std::chrono::milliseconds kPollInterval{1};

}  // namespace

FakeUpstream::FakeUpstream(const Routes& routes, std::chrono::milliseconds start_limit) {
  routes(server_);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ < 0) throw std::runtime_error("fake upstream: no free port on 127.0.0.1");
  thread_ = std::thread([this] {
    if (!abandoned_) server_.listen_after_bind();
    finished_ = true;
  });
  auto deadline = std::chrono::steady_clock::now() + start_limit;
  while (!server_.is_running()) {
    if (finished_ || std::chrono::steady_clock::now() >= deadline) {
      shut_down();
      throw std::runtime_error("fake upstream: the server did not start");
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

FakeUpstream::~FakeUpstream() { shut_down(); }

std::string FakeUpstream::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

// The library ignores a stop that comes before its accept loop runs, and a
// second stop is an error: a thread that has not begun to listen is told not
// to, one that has is stopped exactly once.
void FakeUpstream::shut_down() {
  abandoned_ = true;
  while (!finished_) {
    if (server_.is_running()) {
      server_.stop();
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  thread_.join();
}

}  // namespace tevra::test_support
