#pragma once
// Single-use tickets that open an event stream. A browser's EventSource
// cannot send headers, so whatever opens the stream rides in its URL, where
// proxies, logs and the browser's history may keep it. The long-lived token
// never goes there: the app first asks for a ticket with its token in the
// Authorization header, and the ticket opens one stream within a short time.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "http/session.hpp"

namespace tevra::events {

inline constexpr std::chrono::seconds kTicketLifetime{30};

class StreamTickets {
public:
  // A new ticket standing for the session.
  std::string issue(const http::Session& session);

  // The session a ticket stands for, once: a used, unknown or expired
  // ticket gives nothing.
  std::optional<http::Session> redeem(std::string_view ticket);

private:
  using Clock = std::chrono::steady_clock;
  struct Issued {
    http::Session session;
    Clock::time_point expires;
  };

  std::mutex mutex_;
  std::unordered_map<std::string, Issued> by_digest_;  // tickets are kept only as digests
};

}  // namespace tevra::events
