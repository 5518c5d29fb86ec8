#pragma once
// Fetching the address a user gave as a source, under limits of time and
// size. As on any server that fetches addresses from users, the machine
// itself and private networks are off limits (unless the server was started
// to allow them, which only tests do), and every redirect is checked again.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tevra::study {

struct FetchLimits {
  std::chrono::milliseconds connect_timeout{std::chrono::seconds(5)};
  std::chrono::milliseconds read_timeout{std::chrono::seconds(15)};
  std::chrono::milliseconds total_time{std::chrono::seconds(60)};
  std::size_t max_bytes = 32 * 1024 * 1024;
  int max_redirects = 3;
  bool allow_private_addresses = false;
};

struct ParsedUrl {
  std::string scheme;  // "http" or "https"
  std::string host;    // without brackets for IPv6
  int port = 0;
  std::string target;  // path and query, at least "/"
};

// An absolute http(s) URL without user information, or nothing.
std::optional<ParsedUrl> parse_url(std::string_view url);

// True for an IPv4 or IPv6 address of the public internet: false for
// loopback, private, shared, link-local, multicast, reserved and
// unspecified addresses (IPv4-mapped IPv6 addresses judged as IPv4).
bool is_public_address(std::string_view numeric_address);

struct Fetched {
  std::string body;
  std::string content_type;
  std::string url;  // after redirects
};

// GETs the URL. Throws operations::WorkFailed with a message for the user
// when the address is refused, cannot be reached, answers an error, is too
// large or too slow, or when stopped() turns true.
Fetched fetch_url(std::string_view url, const FetchLimits& limits,
                  const std::function<bool()>& stopped);

}  // namespace tevra::study
