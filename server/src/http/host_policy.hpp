#pragma once
// Which Host headers the server answers. A page on another site can make a
// browser send requests to a name that resolves to this machine (DNS
// rebinding); the browser then treats the server as that site's own origin.
// Answering only the names the server is actually reached by closes that.

#include <string>
#include <string_view>

namespace tevra::http {

class HostPolicy {
public:
  // served_host: the address the server listens on. A wildcard address
  // ("0.0.0.0", "::") accepts any name, since the server cannot know the
  // names it is reached by; loopback names are always accepted.
  explicit HostPolicy(std::string served_host);

  // host: the request's Host header (empty when it sent none); local_port:
  // the port the request came in on.
  bool allows(std::string_view host, int local_port) const;

private:
  std::string served_host_;
  bool any_name_;
};

}  // namespace tevra::http
