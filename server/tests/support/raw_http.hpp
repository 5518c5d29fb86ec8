#pragma once
// A bare TCP connection to a test server, for requests no HTTP client would
// send: conflicting lengths, pipelined requests, huge heads.

#include <chrono>
#include <string>
#include <string_view>

namespace tevra::test_support {

class RawConnection {
public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // Sends every byte; false when the server closed the connection first.
  bool send(std::string_view bytes);

  // Everything the server sends until it closes the connection or nothing
  // more comes for `quiet`.
  std::string receive(std::chrono::milliseconds quiet = std::chrono::milliseconds(1500));

  // True when the server has closed the connection (after receive()).
  bool closed() const { return closed_; }

private:
  int socket_;
  bool closed_ = false;
};

// How many answers a stream of HTTP/1.1 responses holds.
int count_answers(std::string_view received);

// A minimal request head, ended by its blank line.
std::string request_head(std::string_view method, std::string_view path, int port,
                         std::string_view extra_headers = "");

}  // namespace tevra::test_support
