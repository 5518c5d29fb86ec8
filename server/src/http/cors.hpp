#pragma once
// Cross-origin access for the app's own origin and the origins an operator
// adds (end-to-end tests serve the client from loopback). Other origins get
// no CORS headers, so browsers refuse them.

#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>

namespace tevra::http {

class CorsPolicy {
public:
  explicit CorsPolicy(std::vector<std::string> allowed_origins);

  bool allows(std::string_view origin) const;

  // Adds the headers every response carries for the request's origin.
  void decorate(const httplib::Request& request, httplib::Response& response) const;

  // Answers a preflight (OPTIONS) request: 204, with the allowed methods and
  // headers when the origin is allowed.
  void answer_preflight(const httplib::Request& request, httplib::Response& response) const;

private:
  std::vector<std::string> allowed_origins_;
};

}  // namespace tevra::http
