#pragma once
// One client connection as the HTTP library reads and writes it, kept for the
// connection's whole life instead of one request.
//
// Why it exists: the library's own stream lives for one request and drops the
// bytes it read ahead, which loses a pipelined second request; it takes a
// request head of any size (hundreds of thousands of header lines); and it
// keeps a connection open after an answer that says "Connection: close". This
// stream keeps read-ahead bytes for the next request, refuses a head over its
// limits, and remembers what the answer said about the connection.

#include <cstddef>
#include <functional>
#include <string>

#include <httplib.h>

namespace tevra::http {

struct HeadLimits {
  std::size_t max_bytes;   // request line and header lines together
  std::size_t max_fields;  // header lines
};

inline constexpr HeadLimits kHeadLimits{.max_bytes = 32 * 1024, .max_fields = 100};

struct StreamTimeouts {
  int read_ms;
  int write_ms;
};

class ConnectionStream : public httplib::Stream {
public:
  ConnectionStream(int socket, HeadLimits limits, StreamTimeouts timeouts);

  // Waits up to timeout_ms for the next request to start; true when bytes
  // are waiting. Returns early (false) once stop() says so.
  bool wait_for_request(int timeout_ms, const std::function<bool()>& stopping);

  // Marks the start of the next request on this connection.
  void begin_request();

  // True when the head of the current request went over its limits; the
  // library saw the end of the stream, and its answer was not sent.
  bool head_refused() const { return head_refused_; }
  // True when the answer to the current request said "Connection: close".
  bool answer_closes() const { return answer_closes_; }
  // Body and head bytes the current request took in.
  std::size_t request_bytes() const { return request_bytes_; }

  // Sends bytes directly, bypassing the refusal filter; for the connection's
  // own last answer.
  bool send_all(const std::string& bytes);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  int socket() const override { return socket_; }

private:
  enum class Fill { data, timeout, closed };
  // Reads what the socket has into the buffer, waiting up to timeout_ms.
  Fill fill(int timeout_ms);
  bool buffered() const { return buffer_start_ < buffer_.size(); }
  void track_head(const char* data, std::size_t size);
  void track_answer(const char* data, std::size_t size);

  const int socket_;
  const HeadLimits limits_;
  const StreamTimeouts timeouts_;
  std::string buffer_;  // read ahead, not yet handed to the library
  std::size_t buffer_start_ = 0;

  // The current request's head: bytes and line ends seen, and whether the
  // blank line that ends it has come.
  bool in_head_ = true;
  std::size_t head_bytes_ = 0;
  std::size_t head_lines_ = 0;
  unsigned head_tail_ = 0;  // how much of "\r\n\r\n" the head ends with
  bool head_refused_ = false;
  std::size_t request_bytes_ = 0;

  // The current answer's head, kept until its blank line to read its
  // Connection header.
  std::string answer_head_;
  bool answer_head_done_ = false;
  bool answer_closes_ = false;
};

}  // namespace tevra::http
