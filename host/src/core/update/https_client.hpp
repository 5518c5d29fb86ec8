#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tevra {

// True for an absolute https:// URL with a host and no user information.
bool is_https_url(std::string_view url);

struct HttpsRequest {
  std::string url;
  std::size_t max_body_bytes;  // a longer body fails the request
  std::optional<std::chrono::milliseconds> time_limit;  // for the whole request, redirects included
};

struct HttpsResponse {
  unsigned status;
  std::string body;
};

// Why no response came: the text is for the log, never for the page.
struct HttpsFailure {
  std::string reason;
};

using HttpsOutcome = std::variant<HttpsResponse, HttpsFailure>;

// GET over HTTPS only. Redirects are followed while they stay HTTPS; a
// plain-HTTP address, at the start or after a redirect, fails the request.
// `done` runs once, on the event loop.
class HttpsClient {
 public:
  virtual ~HttpsClient() = default;
  virtual void get(const HttpsRequest& request, std::function<void(HttpsOutcome)> done) = 0;
};

}  // namespace tevra
