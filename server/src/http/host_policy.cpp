/*
 * Decides whether a Host header names this server: the configured address is stored once,
 * lowercased and without IPv6 brackets, and each Host value is split into name and port, compared
 * with the local port and then with loopback names or the stored address. A wildcard or empty
 * address accepts any name, but the port still has to match.
 */
#include "http/host_policy.hpp"

#include <algorithm>
#include <charconv>

#include "common/text.hpp"

namespace tevra::http {

namespace {

constexpr int kDefaultHttpPort = 80;

bool is_loopback_name(std::string_view name) {
  // Textual match only: any name starting with "127." counts as loopback, and so does the bare
  // "::1".
  return name == "localhost" || name == "::1" || name.starts_with("127.");
}

// A bracketed IPv6 literal loses its brackets, so it compares with the
// address the server was given.
std::string_view without_brackets(std::string_view name) {
  // "[::1]" becomes "::1"; a lone "[" or "]" is kept as it is.
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
    return name.substr(1, name.size() - 2);
  }
  return name;
}

}  // namespace

HostPolicy::HostPolicy(std::string served_host)
    : served_host_(common::ascii_lower(without_brackets(served_host))),
      any_name_(served_host_ == "0.0.0.0" || served_host_ == "::" || served_host_.empty()) {}

bool HostPolicy::allows(std::string_view host, int local_port) const {
  // A request without a Host header is allowed.
  if (host.empty()) return true;
  std::string_view name = host;
  int port = kDefaultHttpPort;
  auto colon = host.rfind(':');
  auto bracket = host.rfind(']');
  // Without brackets, a colon marks a port only when it is the only one, so "::1" is a bare name;
  // with brackets it must come after "]", so "[::1]:8080" splits at its last colon.
  bool has_port = colon != std::string_view::npos &&
                  (bracket == std::string_view::npos ? host.find(':') == colon : colon > bracket);
  if (has_port) {
    std::string_view digits = host.substr(colon + 1);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // Any character that is not a digit after the colon (or nothing at all) refuses the header.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    name = host.substr(0, colon);
  }
  // A Host without a port stands for 80, so "localhost" is refused on a server listening on 8080.
  if (port != local_port) return false;
  std::string lowered = common::ascii_lower(without_brackets(name));
  return any_name_ || is_loopback_name(lowered) || lowered == served_host_;
}

}  // namespace tevra::http
