#pragma once
// The API's router. It owns every path under /api/v1 and, for each request,
// in this order: checks the Host header, adds the CORS headers, answers
// preflights, refuses a state-changing request from a foreign Origin, finds
// the route
// (404 for an unknown path, 405 for a known path with another method),
// checks the bearer token, requires a JSON content type where the route
// takes JSON (so a foreign page cannot send it as a "simple" request), reads
// and parses the body under the route's size limit, and runs the handler. Every failure leaves as {"detail": ...}; no
// exception escapes to the HTTP library.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "http/session.hpp"
#include "http/cors.hpp"
#include "http/form.hpp"
#include "http/host_policy.hpp"

namespace tevra::http {

inline constexpr std::string_view kApiPrefix = "/api/v1";
inline constexpr std::size_t kDefaultBodyLimit = 1024 * 1024;

class BodyReader;

enum class Method { get, post, put, patch, del };

enum class Access {
  bearer,  // "Authorization: Bearer <token>" required, checked before the body is read
  open,    // no token needed (or the handler checks one of its own)
};

enum class Body {
  none,  // any body is ignored
  json,  // a JSON document, parsed before the handler runs
  form,  // multipart form data, read into its parts before the handler runs
};

struct RouteOptions {
  Access access = Access::bearer;
  Body body = Body::none;
  std::size_t body_limit = kDefaultBodyLimit;  // larger for upload routes
};

// What a handler sees of one request.
class RequestContext {
public:
  RequestContext(const httplib::Request& request, httplib::Response& response);

  const httplib::Request& request() const { return request_; }
  httplib::Response& response() { return response_; }

  // The caller; only on routes with Access::bearer.
  const Session& session() const;
  // The parsed body; only on routes with Body::json.
  const nlohmann::json& body() const;
  // The form's parts in body order; only on routes with Body::form.
  const std::vector<FormPart>& form() const;
  // A {name} segment of the route's pattern, percent-decoded.
  const std::string& path_param(std::string_view name) const;

  void reply(int status, const nlohmann::json& value);
  void reply_no_content();

private:
  friend class Router;

  const httplib::Request& request_;
  httplib::Response& response_;
  std::optional<Session> session_;
  std::optional<nlohmann::json> body_;
  std::optional<std::vector<FormPart>> form_;
  std::map<std::string, std::string, std::less<>> path_params_;
};

using RouteHandler = std::function<void(RequestContext&)>;

std::string_view method_name(Method method);

// A registered route as tests and diagnostics see it.
struct RouteSummary {
  Method method;
  std::string pattern;  // with the /api/v1 prefix
  Access access;
};
using Authenticator = std::function<std::optional<Session>(std::string_view token)>;

class Router {
public:
  // hosts: the Host headers answered; by default any.
  Router(Authenticator authenticate, CorsPolicy cors, HostPolicy hosts = HostPolicy("0.0.0.0"));

  // pattern: the path after /api/v1; a segment in braces is a parameter,
  // as in "/admin/customers/{user_id}".
  void add(Method method, std::string_view pattern, RouteOptions options, RouteHandler handler);

  // Hands every request of the server to this router. The router must
  // outlive the server.
  void install(httplib::Server& server) const;

  std::vector<RouteSummary> routes() const;

private:
  struct Route {
    Method method;
    std::string pattern;
    std::vector<std::string> segments;
    RouteOptions options;
    RouteHandler handler;
  };
  struct Match {
    const Route* route = nullptr;
    std::vector<std::string> allowed_methods;  // when the path exists with other methods
    std::map<std::string, std::string, std::less<>> params;
  };

  Match match(const httplib::Request& request) const;
  void dispatch(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader* reader) const;
  void run_route(const Match& match, RequestContext& context, BodyReader& body) const;

  Authenticator authenticate_;
  CorsPolicy cors_;
  HostPolicy hosts_;
  std::vector<Route> routes_;
};

// Writes {"detail": detail} with the status.
void write_error(httplib::Response& response, int status, const nlohmann::json& detail);

}  // namespace tevra::http
