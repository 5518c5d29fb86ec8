/*
 * Fetches a study source's bytes over HTTP or HTTPS. parse_url accepts only absolute http(s) URLs
 * without user info. fetch_url rewrites arXiv abstract pages to their PDF, resolves the host,
 * refuses non-public addresses unless the limits allow private ones, and pins the connection to a
 * checked address. Size, total time and the stop callback are enforced while the body streams.
 * Every failure is thrown as operations::WorkFailed with a code and a message.
 */
#include "study/source_fetch.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include <httplib.h>

#include "common/text.hpp"
#include "operations/runner.hpp"
#include "study/texts.hpp"

namespace tevra::study {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Every failure leaves through here, as WorkFailed carrying a short code and a message text.
[[noreturn]] void fail(std::string_view code, std::string message) {
  throw operations::WorkFailed(std::string(code), std::move(message));
}

bool public_ipv4(const unsigned char* a) {
  struct Range {
    unsigned char first[4];
    int bits;
  };
  static constexpr std::array<Range, 12> kRefused{{
      {{0, 0, 0, 0}, 8},       // "this" network
      {{10, 0, 0, 0}, 8},      // private
      {{100, 64, 0, 0}, 10},   // shared (carrier-grade NAT)
      {{127, 0, 0, 0}, 8},     // loopback
      {{169, 254, 0, 0}, 16},  // link-local
      {{172, 16, 0, 0}, 12},   // private
      {{192, 0, 0, 0}, 24},    // protocol assignments
      {{192, 0, 2, 0}, 24},    // documentation
      {{192, 168, 0, 0}, 16},  // private
      {{198, 18, 0, 0}, 15},   // benchmarking
      {{198, 51, 100, 0}, 24}, // documentation
      {{224, 0, 0, 0}, 3},     // multicast, reserved, broadcast
  }};
  std::uint32_t address = (std::uint32_t{a[0]} << 24) | (std::uint32_t{a[1]} << 16) |
                          (std::uint32_t{a[2]} << 8) | a[3];
  for (const auto& range : kRefused) {
    std::uint32_t first = (std::uint32_t{range.first[0]} << 24) |
                          (std::uint32_t{range.first[1]} << 16) |
                          (std::uint32_t{range.first[2]} << 8) | range.first[3];
    std::uint32_t mask = ~std::uint32_t{0} << (32 - range.bits);
    if ((address & mask) == first) return false;
  }
  return !(a[0] == 203 && a[1] == 0 && a[2] == 113);  // documentation
}

bool public_ipv6(const unsigned char* a) {
  static constexpr unsigned char kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  // IPv4-mapped addresses (::ffff:a.b.c.d) are judged by their IPv4 part.
  if (std::memcmp(a, kMappedPrefix, 12) == 0) return public_ipv4(a + 12);
  bool leading_zero = true;
  // Only the first 15 bytes are tested, so any address with those all zero is refused, :: and ::1
  // included.
  for (int i = 0; i < 15; ++i) leading_zero = leading_zero && a[i] == 0;
  if (leading_zero) return false;                        // :: and ::1
  if ((a[0] & 0xfe) == 0xfc) return false;               // unique local fc00::/7
  if (a[0] == 0xfe && (a[1] & 0xc0) == 0x80) return false;  // link-local fe80::/10
  if (a[0] == 0xff) return false;                        // multicast
  if (a[0] == 0x20 && a[1] == 0x01 && a[2] == 0x0d && a[3] == 0xb8) return false;  // docs
  return true;
}

// The addresses the host name resolves to, numeric.
std::vector<std::string> resolve(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // A resolver error or an empty answer fails as url_host_unknown.
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    fail("url_host_unknown", std::string(texts::kUrlHostUnknown));
  }
  // Frees the list on every exit, including the throw below.
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, &freeaddrinfo);
  std::vector<std::string> addresses;
  for (auto* entry = found; entry != nullptr; entry = entry->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = entry->ai_family == AF_INET
                          ? static_cast<const void*>(
                                &reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr)
                          : static_cast<const void*>(
                                &reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr);
    // Entries inet_ntop cannot format are skipped.
    if (inet_ntop(entry->ai_family, raw, text, sizeof text)) addresses.emplace_back(text);
  }
  if (addresses.empty()) fail("url_host_unknown", std::string(texts::kUrlHostUnknown));
  return addresses;
}

// arXiv abstract pages name a paper whose text is its PDF.
ParsedUrl with_arxiv_pdf(ParsedUrl url) {
  std::string host = common::ascii_lower(url.host);
  if ((host == "arxiv.org" || host == "www.arxiv.org") && url.target.rfind("/abs/", 0) == 0) {
    url.target = "/pdf/" + url.target.substr(5);
  }
  return url;
}

std::string origin_of(const ParsedUrl& url) {
  std::string host = url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
  return url.scheme + "://" + host + ":" + std::to_string(url.port);
}

// The absolute URL a Location header names, relative to the current one.
std::optional<ParsedUrl> redirect_target(const ParsedUrl& from, const std::string& location) {
  // Absolute and scheme-relative locations are parsed afresh and bring their own host; all other
  // forms keep the current scheme, host and port.
  if (location.rfind("http://", 0) == 0 || location.rfind("https://", 0) == 0) {
    return parse_url(location);
  }
  if (location.rfind("//", 0) == 0) return parse_url(from.scheme + ":" + location);
  ParsedUrl next = from;
  if (location.rfind('/', 0) == 0) {
    next.target = location;
  } else {
    auto slash = from.target.rfind('/');
    // A relative location replaces the last path segment: /a/b.html with c.html gives /a/c.html.
    next.target = from.target.substr(0, slash + 1) + location;
  }
  return next;
}

}  // namespace

std::optional<ParsedUrl> parse_url(std::string_view text) {
  text = common::trim(text);
  ParsedUrl url;
  // Lowering only the first eight characters is enough to match either scheme regardless of case.
  std::string lower = common::ascii_lower(text.substr(0, 8));
  if (lower.rfind("http://", 0) == 0) {
    url.scheme = "http";
    url.port = 80;
    text.remove_prefix(7);
  } else if (lower.rfind("https://", 0) == 0) {
    url.scheme = "https";
    url.port = 443;
    text.remove_prefix(8);
  } else {
    return std::nullopt;
  }
  auto authority_end = text.find_first_of("/?#");
  std::string_view authority = text.substr(0, authority_end);
  std::string_view rest = authority_end == std::string_view::npos ? "" : text.substr(authority_end);
  // An empty host part or any @ in the authority rejects the URL, so user info never reaches the
  // request.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  // A space, control character or DEL anywhere after the scheme rejects the whole URL.
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
  }
  std::string_view port;
  // Bracketed IPv6 literal: the host is stored without brackets, and only :port may follow the
  // closing bracket.
  if (authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    url.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
    }
  } else {
    // Unbracketed host: the first colon starts the port, so an unbracketed IPv6 address is refused
    // by the host or port checks.
    auto colon = authority.find(':');
    url.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
  }
  if (url.host.empty()) return std::nullopt;
  if (!port.empty()) {
    // At most five digits, so the value cannot overflow before the 1 to 65535 check.
    if (port.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    url.port = value;
  }
  auto fragment = rest.find('#');
  rest = rest.substr(0, fragment);
  // The fragment is dropped; an empty target becomes "/", and one starting with ? gets "/" put in
  // front.
  url.target = rest.empty() || rest.front() != '/' ? "/" + std::string(rest) : std::string(rest);
  return url;
}

bool is_public_address(std::string_view numeric_address) {
  std::string text(numeric_address);
  unsigned char bytes[16];
  // bytes has room for either family; text that parses as neither is refused.
  if (inet_pton(AF_INET, text.c_str(), bytes) == 1) return public_ipv4(bytes);
  if (inet_pton(AF_INET6, text.c_str(), bytes) == 1) return public_ipv6(bytes);
  return false;
}

Fetched fetch_url(std::string_view text, const FetchLimits& limits,
                  const std::function<bool()>& stopped) {
  auto parsed = parse_url(text);
  if (!parsed) fail("url_invalid", std::string(texts::kUrlInvalid));
  ParsedUrl url = with_arxiv_pdf(*parsed);
  // One deadline covers every redirect hop and the whole download, not each request.
  auto deadline = SteadyClock::now() + limits.total_time;

  for (int redirects = 0;; ++redirects) {
    auto addresses = resolve(url.host);
    // Every resolved address must be public, not just the one pinned below.
    if (!limits.allow_private_addresses) {
      for (const auto& address : addresses) {
        if (!is_public_address(address)) {
          fail("url_refused_address", std::string(texts::kUrlRefusedAddress));
        }
      }
    }

    httplib::Client client(origin_of(url));
    // Connect to the address just checked, not to a second look-up's answer.
    client.set_hostname_addr_map({{url.host, addresses.front()}});
    client.set_connection_timeout(limits.connect_timeout);
    client.set_read_timeout(limits.read_timeout);
    // Redirects are followed by this loop, so each hop's host is resolved and checked again.
    client.set_follow_location(false);
    client.set_decompress(true);

    enum class Stop { none, too_large, too_slow, stopped } stop = Stop::none;
    std::string body;
    auto result = client.Get(
        url.target, {{"Accept", "text/html, text/plain, text/markdown, application/pdf;q=0.9"}},
        [&](const char* data, std::size_t length) {
          // Checked on every chunk in this order: a stop request, then the deadline, then the size
          // limit; returning false aborts the transfer.
          if (stopped && stopped()) stop = Stop::stopped;
          else if (SteadyClock::now() > deadline) stop = Stop::too_slow;
          else if (body.size() + length > limits.max_bytes) stop = Stop::too_large;
          if (stop != Stop::none) return false;
          body.append(data, length);
          return true;
        });

    // The receiver's reason is checked before the result, since an aborted transfer also fails the
    // request and would otherwise be reported as unreachable.
    switch (stop) {
      case Stop::too_large:
        fail("url_too_large", std::string(texts::kUrlTooLarge));
      case Stop::too_slow:
        fail("url_timed_out", std::string(texts::kUrlTimedOut));
      case Stop::stopped:
        fail("stopped", std::string(texts::kUrlTimedOut));
      case Stop::none:
        break;
    }
    if (!result) {
      // A read error, such as the read timeout, counts as timed out; any other error as
      // unreachable.
      if (result.error() == httplib::Error::Read) {
        fail("url_timed_out", std::string(texts::kUrlTimedOut));
      }
      fail("url_unreachable", std::string(texts::kUrlUnreachable));
    }
    int status = result->status;
    // A 3xx without a Location header falls through to the status check below and fails as
    // url_status.
    if (status >= 300 && status < 400 && result->has_header("Location")) {
      // redirects counts the hops already followed, so with max_redirects 3 the fourth redirect
      // response fails.
      if (redirects >= limits.max_redirects) {
        fail("url_redirects", std::string(texts::kUrlTooManyRedirects));
      }
      auto next = redirect_target(url, result->get_header_value("Location"));
      if (!next) fail("url_invalid", std::string(texts::kUrlInvalid));
      url = *std::move(next);
      continue;
    }
    if (status < 200 || status >= 300) {
      fail("url_status", std::string(texts::kUrlHttpStatus) + std::to_string(status) + ".");
    }
    // Returns the body, the Content-Type header (empty when absent) and the final URL after
    // redirects, rebuilt from origin and target.
    return {std::move(body), result->get_header_value("Content-Type"),
            origin_of(url) + url.target};
  }
}

}  // namespace tevra::study
