/*
 * Talks HTTP by hand over a loopback TCP socket. The constructor connects, send writes until every
 * byte is out, and receive collects what comes back until the server closes or goes quiet,
 * recording a close for closed(). request_head builds the raw messages the tests send, and
 * count_answers counts the responses they read.
 */
#include "support/raw_http.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tevra::test_support {

RawConnection::RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (socket_ < 0 ||
      ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("cannot connect to the test server");
  }
}

RawConnection::~RawConnection() { ::close(socket_); }

bool RawConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE; a
    // partial write loops on the rest.
    ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::string RawConnection::receive(std::chrono::milliseconds quiet) {
  std::string received;
  char chunk[16 * 1024];
  while (true) {
    pollfd entry{.fd = socket_, .events = POLLIN, .revents = 0};
    // A quiet period with no data, or a poll error, ends the read with what came so far, without
    // marking the connection closed.
    if (::poll(&entry, 1, static_cast<int>(quiet.count())) <= 0) return received;
    ssize_t count = ::recv(socket_, chunk, sizeof chunk, 0);
    // recv returning zero means the server closed; a receive error is counted the same way.
    if (count <= 0) {
      closed_ = true;
      return received;
    }
    received.append(chunk, static_cast<std::size_t>(count));
  }
}

int count_answers(std::string_view received) {
  int answers = 0;
  for (auto at = received.find("HTTP/1.1 "); at != std::string_view::npos;
       at = received.find("HTTP/1.1 ", at + 1)) {
    ++answers;
  }
  return answers;
}

std::string request_head(std::string_view method, std::string_view path, int port,
                         std::string_view extra_headers) {
  return std::string(method) + " " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1:" +
         std::to_string(port) + "\r\n" + std::string(extra_headers) + "\r\n";
}

}  // namespace tevra::test_support
