#pragma once
// The base URL of an outside HTTP service, split the way cpp-httplib's
// client takes it: the origin to connect to and the path to put before each
// route.

#include <string>
#include <string_view>

namespace tevra::common {

struct EndpointUrl {
  std::string origin;  // scheme, host and port
  std::string path;    // the base URL's path, without a trailing slash
};

// Throws std::invalid_argument naming `what` unless `url` is http or https.
EndpointUrl split_endpoint_url(const std::string& url, std::string_view what);

}  // namespace tevra::common
