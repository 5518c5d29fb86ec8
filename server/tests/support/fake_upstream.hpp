#pragma once
// A stand-in for an outside service (a model endpoint, a transcription
// endpoint, a learning environment) on 127.0.0.1 and a free port. The test
// gives it its routes; it serves them on its own thread and stops when it
// goes out of scope. Its start is bounded: a server that does not come up
// fails the test at once instead of hanging it.

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <httplib.h>

namespace tevra::test_support {

class FakeUpstream {
public:
  using Routes = std::function<void(httplib::Server&)>;

  // Throws when the server is not serving within start_limit.
  explicit FakeUpstream(const Routes& routes,
                        std::chrono::milliseconds start_limit = std::chrono::seconds(5));
  ~FakeUpstream();
  FakeUpstream(const FakeUpstream&) = delete;
  FakeUpstream& operator=(const FakeUpstream&) = delete;

  // "http://127.0.0.1:<port>"
  std::string origin() const;

private:
  void shut_down();

  httplib::Server server_;
  int port_ = -1;
  std::atomic<bool> abandoned_{false};
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace tevra::test_support
