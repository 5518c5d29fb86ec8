#include "http/guarded_server.hpp"

#include <malloc.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "http/connection_stream.hpp"
#include "http/texts.hpp"

namespace tevra::http {

namespace {

// Connections the kernel queues while every accept is busy; the kernel
// lowers it to net.core.somaxconn where that is smaller.
constexpr int kListenBacklog = 1024;

// After a request that took in more than this, freed memory goes back to
// the system at once instead of staying with the allocator.
constexpr std::size_t kTrimAfterRequestBytes = 256 * 1024;

// How long a connection that refused a body waits for the client to stop
// sending before it is closed.
constexpr auto kLingerTime = std::chrono::seconds(2);

int milliseconds(time_t seconds, time_t microseconds) {
  return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

// The request as the library should see it: no ranges to apply and no
// encodings to compress with. The router refuses a Range header by itself.
void disable_library_features(httplib::Request& request) {
  request.ranges.clear();
  request.headers.erase("Accept-Encoding");
}

// Ends a connection whose client may still be sending a body the answer
// refused: closing a socket with unread data resets it, and a reset can
// destroy the answer before the client reads it. So the sending side is
// shut first and what still arrives is dropped, for a short while.
void linger(socket_t sock) {
  ::shutdown(sock, SHUT_WR);
  auto deadline = std::chrono::steady_clock::now() + kLingerTime;
  char scratch[16 * 1024];
  while (true) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd entry{.fd = sock, .events = POLLIN, .revents = 0};
    if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) return;
    if (::recv(sock, scratch, sizeof scratch, 0) <= 0) return;
  }
}

std::string head_too_large_answer() {
  std::string body = nlohmann::json{{"detail", texts::kHeadTooLarge}}.dump();
  return "HTTP/1.1 431 Request Header Fields Too Large\r\n"
         "Content-Type: application/json\r\n"
         "Content-Length: " + std::to_string(body.size()) + "\r\n"
         "Connection: close\r\n\r\n" + body;
}

}  // namespace

void GuardedServer::widen_backlog() {
  socket_t sock = svr_sock_;
  if (sock != INVALID_SOCKET) ::listen(sock, kListenBacklog);
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  ConnectionStream stream(sock, kHeadLimits,
                          {.read_ms = milliseconds(read_timeout_sec_, read_timeout_usec_),
                           .write_ms = milliseconds(write_timeout_sec_, write_timeout_usec_)});
  auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
  int keep_alive_ms = milliseconds(keep_alive_timeout_sec_, 0);
  bool ok = false;
  for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
    if (!stream.wait_for_request(keep_alive_ms, stopping)) break;
    stream.begin_request();
    bool connection_closed = false;
    ok = process_request(stream, left == 1, connection_closed, disable_library_features);
    if (stream.request_bytes() > kTrimAfterRequestBytes) ::malloc_trim(0);
    if (stream.head_refused()) {
      stream.send_all(head_too_large_answer());
      linger(sock);
      break;
    }
    if (stream.answer_closes()) {
      linger(sock);
      break;
    }
    if (!ok || connection_closed) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace tevra::http
