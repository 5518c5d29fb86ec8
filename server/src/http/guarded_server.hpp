#pragma once
// The HTTP library's server with its connection handling replaced where the
// library, as Debian builds it, would let one client exhaust the server:
//
// - each connection is served through one ConnectionStream, so a pipelined
//   request is answered, a head over its limits gets 431, and an answer that
//   says "Connection: close" ends the connection (an unread body is never
//   taken for the next request);
// - the library's own Range handling and compression are switched off for
//   every request: it answers every range of a multi-range header (a few KB
//   of ranges become hundreds of MB) and compresses with brotli at its
//   slowest setting whenever a client offers it;
// - the listening socket gets a backlog sized for bursts of connections
//   instead of the library's 5;
// - memory a large request took is handed back to the system afterwards.

#include <httplib.h>

namespace tevra::http {

class GuardedServer : public httplib::Server {
public:
  // Raises the listen backlog of the bound socket; call after binding.
  void widen_backlog();

private:
  bool process_and_close_socket(socket_t sock) override;
};

}  // namespace tevra::http
