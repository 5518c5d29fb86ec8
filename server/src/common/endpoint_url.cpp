#include "common/endpoint_url.hpp"

#include <stdexcept>

namespace tevra::common {

EndpointUrl split_endpoint_url(const std::string& url, std::string_view what) {
  auto scheme_end = url.find("://");
  std::string scheme = scheme_end == std::string::npos ? "" : url.substr(0, scheme_end);
  if (scheme != "http" && scheme != "https") {
    throw std::invalid_argument("the " + std::string(what) + " must be an http or https address");
  }
  auto path_start = url.find('/', scheme_end + 3);
  EndpointUrl split{url.substr(0, path_start),
                    path_start == std::string::npos ? "" : url.substr(path_start)};
  while (!split.path.empty() && split.path.back() == '/') split.path.pop_back();
  return split;
}

}  // namespace tevra::common
