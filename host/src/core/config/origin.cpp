/*
 * Parses URL authorities into lower-cased Origin values and compares them against configured and
 * app origins. origin_of_url splits off the scheme at "://" and takes the authority up to the
 * first "/", "?" or "#". parse_authority then checks the host, either a name or a bracketed IPv6
 * literal, and the optional port. parse_http_origin and is_app_origin_url both build on
 * origin_of_url and add their own checks.
 */
#include "core/config/origin.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "tevra_deployment.hpp"

namespace tevra {
namespace {

std::string to_lower(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

bool is_scheme_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool is_host_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

bool is_ipv6_literal_char(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

std::optional<std::uint16_t> parse_port(std::string_view digits) {
  // No valid port has more than five digits, and the limit also keeps from_chars within unsigned
  // range.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  unsigned value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Trailing non-digits, zero and values above 65535 are refused; for example "8080" gives 8080,
  // while "0" and "70000" give nothing.
  if (error != std::errc() || end != digits.data() + digits.size() || value == 0 || value > 65535) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

// Parses "host[:port]" (host may be a bracketed IPv6 literal).
std::optional<Origin> parse_authority(std::string scheme, std::string_view authority) {
  Origin origin{std::move(scheme), {}, std::nullopt};
  std::string_view rest = authority;
  if (!rest.empty() && rest.front() == '[') {
    auto close = rest.find(']');
    // close == 1 means empty brackets "[]".
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    auto literal = rest.substr(1, close - 1);
    if (!std::all_of(literal.begin(), literal.end(), is_ipv6_literal_char)) return std::nullopt;
    // The stored host keeps its brackets, so "[::1]" serializes back as "[::1]".
    origin.host = to_lower(rest.substr(0, close + 1));
    rest.remove_prefix(close + 1);
  } else {
    auto colon = rest.find(':');
    // "@" is not a host character, so an authority carrying user information fails here.
    auto host = rest.substr(0, colon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), is_host_char)) return std::nullopt;
    origin.host = to_lower(host);
    rest.remove_prefix(host.size());
  }
  if (!rest.empty()) {
    // Only ":port" may follow the host; anything else fails the whole origin.
    if (rest.front() != ':') return std::nullopt;
    origin.port = parse_port(rest.substr(1));
    if (!origin.port) return std::nullopt;
  }
  return origin;
}

}  // namespace

std::string Origin::serialize() const {
  std::string text = scheme + "://" + host;
  if (port) text += ":" + std::to_string(*port);
  return text;
}

std::optional<Origin> origin_of_url(std::string_view url) {
  auto separator = url.find("://");
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  auto scheme = url.substr(0, separator);
  // The scheme must start with a letter and then use only letters, digits, "+", "-" or ".".
  if (!std::isalpha(static_cast<unsigned char>(scheme.front())) ||
      !std::all_of(scheme.begin(), scheme.end(), is_scheme_char)) {
    return std::nullopt;
  }
  auto after = url.substr(separator + 3);
  auto authority = after.substr(0, after.find_first_of("/?#"));
  return parse_authority(to_lower(scheme), authority);
}

std::optional<Origin> parse_http_origin(std::string_view text) {
  if (text.ends_with('/')) text.remove_suffix(1);
  auto origin = origin_of_url(text);
  if (!origin || (origin->scheme != "http" && origin->scheme != "https")) return std::nullopt;
  // A path, query, fragment or a re-spelled port makes it more than an origin.
  if (origin->serialize().size() != text.size()) return std::nullopt;
  return origin;
}

bool is_app_origin_url(std::string_view url) {
  auto origin = origin_of_url(url);
  // Any explicit port, even one matching a default, makes the URL fall outside the app's origin.
  return origin && origin->scheme == deployment::kScheme && origin->host == deployment::kAppHost &&
         !origin->port;
}

}  // namespace tevra
