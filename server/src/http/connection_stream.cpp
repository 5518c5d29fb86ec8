/*
 * Serves one socket to the HTTP library for the connection's whole life. fill pulls chunks into a
 * read-ahead buffer, read hands them out while track_head counts the head's bytes and lines up to
 * its blank line, and write scans the answer's head for "Connection: close" before sending. The
 * buffer outlives each request, so bytes of a pipelined request read ahead stay for the next one.
 * begin_request must run before each request to reset the per-request counters. Once the head is
 * refused, read reports end of stream and write drops the library's answer, which leaves send_all
 * for the connection's own.
 */
#include "http/connection_stream.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/text.hpp"

namespace tevra::http {

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;
// An answer's head is small; past this it is not read for its headers.
constexpr std::size_t kAnswerHeadLimit = 16 * 1024;
constexpr std::string_view kHeadEnd = "\r\n\r\n";

// Polls one socket for one event, retrying when a signal interrupts the wait; true only when the
// event is ready, false on timeout or any other poll error.
bool wait_for(int socket, short events, int timeout_ms) {
  pollfd entry{.fd = socket, .events = events, .revents = 0};
  while (true) {
    int ready = ::poll(&entry, 1, timeout_ms);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return false;
  }
}

// Fills ip and port for IPv4 and IPv6 addresses; for any other family port is left as it was.
void address_of(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  // text starts zeroed, so an address of another family yields an empty ip.
  ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(int socket, HeadLimits limits, StreamTimeouts timeouts)
    : socket_(socket), limits_(limits), timeouts_(timeouts) {}

// Waits in slices of at most 100 ms so that stopping is checked between them; a timeout of 250 ms
// polls for 100, 100 and then 50 ms. Bytes already buffered from a pipelined request answer true
// without touching the socket.
bool ConnectionStream::wait_for_request(int timeout_ms, const std::function<bool()>& stopping) {
  constexpr int kSliceMs = 100;
  for (int waited = 0; waited < timeout_ms; waited += kSliceMs) {
    if (stopping()) return false;
    if (buffered()) return true;
    switch (fill(std::min(kSliceMs, timeout_ms - waited))) {
      case Fill::data: return true;
      case Fill::closed: return false;
      case Fill::timeout: break;
    }
  }
  return false;
}

// Resets only the per-request tracking; buffer_ and buffer_start_ are left as they are, so
// read-ahead bytes carry over to this request.
void ConnectionStream::begin_request() {
  in_head_ = true;
  head_bytes_ = 0;
  head_lines_ = 0;
  head_tail_ = 0;
  head_refused_ = false;
  request_bytes_ = 0;
  answer_head_.clear();
  answer_head_done_ = false;
  answer_closes_ = false;
}

// Returns data after appending whatever one recv delivered, timeout when nothing came in time or
// recv was interrupted, and closed when the peer shut down (recv returned 0) or recv failed.
ConnectionStream::Fill ConnectionStream::fill(int timeout_ms) {
  // A buffer that has been fully handed out is emptied, so it does not grow over a long
  // connection; a partly read one keeps its unread tail and grows.
  if (!buffered()) {
    buffer_.clear();
    buffer_start_ = 0;
  }
  if (!wait_for(socket_, POLLIN, timeout_ms)) return Fill::timeout;
  char chunk[kReadChunk];
  ssize_t received = ::recv(socket_, chunk, sizeof chunk, 0);
  if (received > 0) {
    buffer_.append(chunk, static_cast<std::size_t>(received));
    return Fill::data;
  }
  if (received < 0 && (errno == EAGAIN || errno == EINTR)) return Fill::timeout;
  return Fill::closed;
}

// Matches "\r\n\r\n" one byte at a time; the loop stops at the head's end, so body bytes in the
// same chunk are neither counted nor checked.
void ConnectionStream::track_head(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size && in_head_; ++i) {
    char byte = data[i];
    ++head_bytes_;
    if (byte == '\n') ++head_lines_;
    if (byte == kHeadEnd[head_tail_]) {
      if (++head_tail_ == kHeadEnd.size()) in_head_ = false;
    } else {
      // A '\r' that breaks a match may itself start a new one: in "\r\n\r\r\n\r\n" the fourth byte
      // drops head_tail_ from 3 to 1, and the last three bytes complete the end.
      head_tail_ = byte == '\r' ? 1 : 0;
    }
  }
  // The request line and the blank line that ends the head are lines too.
  if (head_bytes_ > limits_.max_bytes || head_lines_ > limits_.max_fields + 2) {
    // Refusal sticks until begin_request; with max_fields 100, a head may have up to 102 lines.
    head_refused_ = true;
  }
}

bool ConnectionStream::is_readable() const {
  return buffered() || wait_for(socket_, POLLIN, timeouts_.read_ms);
}

bool ConnectionStream::is_writable() const {
  return wait_for(socket_, POLLOUT, timeouts_.write_ms);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  // A refused head looks like end of stream to the library, so it stops parsing and its own answer
  // is dropped in write.
  if (head_refused_) return 0;
  if (!buffered()) {
    switch (fill(timeouts_.read_ms)) {
      case Fill::data: break;
      case Fill::timeout: return -1;
      case Fill::closed: return 0;
    }
  }
  // Hands out at most what is buffered, never more than the library asked for.
  std::size_t count = std::min(size, buffer_.size() - buffer_start_);
  const char* data = buffer_.data() + buffer_start_;
  if (in_head_) {
    // Bytes are checked before they are copied, so the bytes that cross a limit never reach the
    // library.
    track_head(data, count);
    if (head_refused_) return 0;
  }
  std::memcpy(ptr, data, count);
  buffer_start_ += count;
  // Counts head and body bytes alike; GuardedServer reads this total to decide whether to trim
  // memory.
  request_bytes_ += count;
  return static_cast<ssize_t>(count);
}

// Collects the answer's head, at most kAnswerHeadLimit bytes, until the blank line shows up; after
// that it is settled.
void ConnectionStream::track_answer(const char* data, std::size_t size) {
  if (answer_head_done_) return;
  // The inner min keeps the subtraction from wrapping when the head already holds the whole limit.
  answer_head_.append(data, std::min(size, kAnswerHeadLimit - std::min(kAnswerHeadLimit, answer_head_.size())));
  auto end = answer_head_.find(kHeadEnd);
  // A head that reaches the limit without its blank line is settled anyway; end is then npos and
  // the whole collected text is searched.
  if (end == std::string::npos && answer_head_.size() < kAnswerHeadLimit) return;
  answer_head_done_ = true;
  std::string head = common::ascii_lower(answer_head_.substr(0, end));
  // The leading "\r\n" ties the match to the start of a header line, so the same words inside
  // another header's value do not count.
  answer_closes_ = head.find("\r\nconnection: close") != std::string::npos;
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  // The library answers a head it could not read with its own 400; the
  // connection sends its 431 instead.
  if (head_refused_) return static_cast<ssize_t>(size);
  // The answer is tracked before sending, so answer_closes() is already set once the library
  // finishes writing.
  track_answer(ptr, size);
  if (!is_writable()) return -1;
  // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising SIGPIPE.
  return ::send(socket_, ptr, size, MSG_NOSIGNAL);
}

// Loops over partial sends until every byte is out; false as soon as the socket is not writable in
// time or send fails.
bool ConnectionStream::send_all(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    if (!is_writable()) return false;
    ssize_t written = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (written <= 0) return false;
    sent += static_cast<std::size_t>(written);
  }
  return true;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  // When getpeername fails, ip and port are left untouched.
  if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    address_of(address, ip, port);
  }
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    address_of(address, ip, port);
  }
}

}  // namespace tevra::http
