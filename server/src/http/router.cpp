/*
 * Maps API requests to registered routes and turns every outcome into a JSON answer. install sends
 * every path of the supported methods to dispatch, after a pre-routing step that refuses unknown
 * methods and unsound framing. dispatch checks the Host header, adds CORS headers, matches the
 * path segment by segment and prepares a BodyReader with the route's body limit. run_route then
 * checks, in this order, the route's existence, the Origin of state-changing requests and the
 * bearer token, and only then reads a JSON or form body before calling the handler. Every thrown
 * error becomes a {"detail": ...} body, and an unread body is discarded at the end.
 */
#include "http/router.hpp"

#include <algorithm>
#include <stdexcept>

#include "common/log.hpp"
#include "common/text.hpp"
#include "http/api_error.hpp"
#include "http/body_reader.hpp"
#include "http/framing.hpp"
#include "http/texts.hpp"

namespace tevra::http {

namespace {

constexpr const char* kJsonType = "application/json";

bool matches_method(Method method, std::string_view request_method) {
  // HEAD requests are served by GET routes.
  if (request_method == "HEAD") return method == Method::get;
  return method_name(method) == request_method;
}

// Splits "/a/b" into ["a", "b"]; "/a//b" gives an empty middle segment and "/a/" an empty last
// one. A path that does not start with '/' gives no segments and so matches no route.
std::vector<std::string> split_path(std::string_view path) {
  std::vector<std::string> segments;
  while (!path.empty()) {
    if (path.front() != '/') return {};
    path.remove_prefix(1);
    auto end = path.find('/');
    segments.emplace_back(path.substr(0, end));
    path = end == std::string_view::npos ? std::string_view() : path.substr(end);
  }
  return segments;
}

bool is_parameter(std::string_view segment) {
  // "{}" alone is a literal segment, not a parameter.
  return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

// Serializes without throwing on invalid UTF-8 (replaced), for texts that
// came from outside.
std::string to_text(const nlohmann::json& value) {
  // Invalid UTF-8 in texts that came from a request is replaced instead of making dump throw while
  // an error is answered.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Letters, digits, '-' and '_' only; a token holding '+', '/', '=' or '.' is refused.
bool is_token_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// The token of an "Authorization: Bearer <token>" header, or nothing. The
// token is taken exactly as sent: anything after it (a space, a NUL and
// more) makes the header invalid rather than being cut off.
std::optional<std::string_view> bearer_token(std::string_view header) {
  constexpr std::string_view kScheme = "bearer ";
  // The scheme matches in any case, and a header of only "Bearer " (no token) is refused.
  if (header.size() <= kScheme.size() ||
      common::ascii_lower(header.substr(0, kScheme.size())) != kScheme) {
    return std::nullopt;
  }
  std::string_view token = header.substr(kScheme.size());
  if (!std::all_of(token.begin(), token.end(), is_token_character)) return std::nullopt;
  return token;
}

// The whole value of a header as received; the library's own accessor
// stops at the first NUL.
std::string_view raw_header(const httplib::Request& request, const std::string& name) {
  // Takes the first value when the header was sent more than once.
  auto found = request.headers.find(name);
  return found == request.headers.end() ? std::string_view() : std::string_view(found->second);
}

bool changes_state(std::string_view method) {
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

// "application/json", with or without parameters such as a charset.
bool is_json_type(std::string_view content_type) {
  // Without a ';', find gives npos and the whole value is checked; "Application/JSON;
  // charset=utf-8" passes.
  std::string media = common::ascii_lower(common::trim(content_type.substr(0, content_type.find(';'))));
  return media == "application/json";
}

// Requests with other methods get 405 in the pre-routing step, before any route is matched.
bool is_supported_method(std::string_view method) {
  constexpr std::string_view kMethods[] = {"GET",   "HEAD",   "POST",   "PUT",
                                           "PATCH", "DELETE", "OPTIONS"};
  return std::find(std::begin(kMethods), std::end(kMethods), method) != std::end(kMethods);
}

}  // namespace

std::string_view method_name(Method method) {
  switch (method) {
    case Method::get: return "GET";
    case Method::post: return "POST";
    case Method::put: return "PUT";
    case Method::patch: return "PATCH";
    case Method::del: return "DELETE";
  }
  // Reached only for a value outside the enum.
  throw std::logic_error("unknown method");
}

void write_error(httplib::Response& response, int status, const nlohmann::json& detail) {
  response.status = status;
  response.set_content(to_text({{"detail", detail}}), kJsonType);
}

RequestContext::RequestContext(const httplib::Request& request, httplib::Response& response)
    : request_(request), response_(response) {}

const Session& RequestContext::session() const {
  // Reading what the route did not ask for is a programming error; dispatch turns it into a 500.
  if (!session_) throw std::logic_error("session() on a route without bearer access");
  return *session_;
}

const nlohmann::json& RequestContext::body() const {
  if (!body_) throw std::logic_error("body() on a route without a JSON body");
  return *body_;
}

const std::vector<FormPart>& RequestContext::form() const {
  if (!form_) throw std::logic_error("form() on a route without a form body");
  return *form_;
}

const std::string& RequestContext::path_param(std::string_view name) const {
  auto found = path_params_.find(name);
  if (found == path_params_.end()) throw std::logic_error("no such path parameter");
  return found->second;
}

void RequestContext::reply(int status, const nlohmann::json& value) {
  response_.status = status;
  response_.set_content(to_text(value), kJsonType);
}

void RequestContext::reply_no_content() { response_.status = 204; }

Router::Router(Authenticator authenticate, CorsPolicy cors, HostPolicy hosts)
    : authenticate_(std::move(authenticate)), cors_(std::move(cors)), hosts_(std::move(hosts)) {}

void Router::add(Method method, std::string_view pattern, RouteOptions options,
                 RouteHandler handler) {
  std::string full_pattern = std::string(kApiPrefix) + std::string(pattern);
  auto segments = split_path(full_pattern);
  // The pattern is checked after the prefix is added, so the combined text must start with '/'.
  if (segments.empty()) throw std::logic_error("route pattern must start with /");
  routes_.push_back(
      {method, std::move(full_pattern), std::move(segments), options, std::move(handler)});
}

std::vector<RouteSummary> Router::routes() const {
  std::vector<RouteSummary> summaries;
  for (const Route& route : routes_) {
    summaries.push_back({route.method, route.pattern, route.options.access});
  }
  return summaries;
}

// Routes are tried in the order they were added, and the first one whose path and method both
// match wins. Routes whose path matches under another method are collected so a 405 can list them
// in Allow.
Router::Match Router::match(const httplib::Request& request) const {
  Match result;
  auto segments = split_path(request.path);
  for (const Route& route : routes_) {
    if (route.segments.size() != segments.size()) continue;
    std::map<std::string, std::string, std::less<>> params;
    bool same_path = true;
    for (std::size_t i = 0; i < segments.size() && same_path; ++i) {
      const std::string& expected = route.segments[i];
      if (is_parameter(expected)) {
        // A parameter segment must not be empty, so "/items/" does not match "/items/{id}".
        if (segments[i].empty()) same_path = false;
        // The parameter is keyed by its name without the braces: "{id}" stores "id".
        params.emplace(expected.substr(1, expected.size() - 2), segments[i]);
      } else {
        same_path = expected == segments[i];
      }
    }
    if (!same_path) continue;
    if (matches_method(route.method, request.method)) {
      result.route = &route;
      result.params = std::move(params);
      return result;
    }
    // Only reached when the path matched but the method did not.
    result.allowed_methods.emplace_back(method_name(route.method));
  }
  return result;
}

void Router::run_route(const Match& match, RequestContext& context, BodyReader& body) const {
  if (match.route == nullptr) {
    if (match.allowed_methods.empty()) throw ApiError(404, texts::kNotFound);
    std::string allow;
    for (const auto& method : match.allowed_methods) {
      // Joins the methods as "GET, POST".
      allow += allow.empty() ? method : ", " + method;
    }
    context.response().set_header("Allow", allow);
    throw ApiError(405, texts::kMethodNotAllowed);
  }
  const Route& route = *match.route;
  std::string_view origin = raw_header(context.request(), "Origin");
  // A request without Origin passes, since only browsers send one; a state-changing request from a
  // browser on a foreign origin is refused before the token is even looked at.
  if (changes_state(context.request().method) && !origin.empty() && !cors_.allows(origin)) {
    throw ApiError(403, texts::kOriginNotAllowed);
  }
  if (route.options.access == Access::bearer) {
    std::string_view header = raw_header(context.request(), "Authorization");
    if (header.empty()) throw ApiError(401, texts::kMissingToken);
    auto token = bearer_token(header);
    if (!token) throw ApiError(401, texts::kInvalidToken);
    // Authentication comes before any body is read, so an unauthenticated client never gets its
    // body taken in.
    context.session_ = authenticate_(*token);
    if (!context.session_) throw ApiError(401, texts::kInvalidToken);
  }
  if (route.options.body == Body::json) {
    // The media type is checked before reading, so a wrongly labelled body is never read.
    if (!is_json_type(context.request().get_header_value("Content-Type"))) {
      throw ApiError(415, texts::kUnsupportedBody);
    }
    // Parsing with exceptions off yields a discarded value on malformed input instead of throwing;
    // body.read() throws 413, 415 or 400 itself.
    auto parsed = nlohmann::json::parse(body.read(), nullptr, false);
    if (parsed.is_discarded()) throw ApiError(400, texts::kMalformedJson);
    context.body_ = std::move(parsed);
  } else if (route.options.body == Body::form) {
    context.form_ = body.read_form();
  }
  // Parameters are handed over only once every check has passed.
  context.path_params_ = match.params;
  route.handler(context);
}

void Router::dispatch(const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader* reader) const {
  // The Host check precedes everything else, CORS headers included; the "Connection: close" it
  // sets ends the connection after this answer, so the unread body is never taken for a request.
  if (!hosts_.allows(raw_header(request, "Host"), request.local_port)) {
    write_error(response, 421, texts::kHostNotServed);
    response.set_header("Connection", "close");
    return;
  }
  cors_.decorate(request, response);
  Match found = match(request);
  // A path that matches no route still gets a body limit, the default one.
  BodyReader body(request, response, reader,
                  found.route != nullptr ? found.route->options.body_limit : kDefaultBodyLimit);
  // OPTIONS is answered as a preflight whatever the path, whether or not a route matches it.
  if (request.method == "OPTIONS") {
    cors_.answer_preflight(request, response);
    body.discard();
    return;
  }
  RequestContext context(request, response);
  try {
    run_route(found, context, body);
  } catch (const ApiError& error) {
    // ApiError is caught before std::exception, so its status and detail reach the client; other
    // failures are logged and answered with a generic 500.
    write_error(response, error.status(), error.detail());
  } catch (const std::exception& error) {
    common::log_error(request.method + " " + request.path, error.what());
    write_error(response, 500, texts::kInternalError);
  } catch (...) {
    common::log_error(request.method + " " + request.path, "unknown exception");
    write_error(response, 500, texts::kInternalError);
  }
  // Runs after every outcome, so a small unread body does not stay on the connection to be taken
  // as the next request.
  body.discard();
}

void Router::install(httplib::Server& server) const {
  // Every path reaches dispatch; real matching happens in match().
  const std::string kAnyPath = ".*";
  auto plain = [this](const httplib::Request& request, httplib::Response& response) {
    dispatch(request, response, nullptr);
  };
  auto with_body = [this](const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader& reader) {
    dispatch(request, response, &reader);
  };
  server.Get(kAnyPath, plain);
  server.Options(kAnyPath, plain);
  // The library hands these methods a reader instead of reading the body
  // itself, which lets the router authenticate first.
  server.Post(kAnyPath, with_body);
  server.Put(kAnyPath, with_body);
  server.Patch(kAnyPath, with_body);
  server.Delete(kAnyPath, with_body);

  server.set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        // An unsupported method is refused with 405 before its framing is looked at.
        std::optional<Refusal> refusal =
            is_supported_method(request.method)
                ? framing_refusal(request)
                : Refusal{405, texts::kMethodNotAllowed};
        // Unhandled lets the library go on to the handlers installed above.
        if (!refusal) return httplib::Server::HandlerResponse::Unhandled;
        cors_.decorate(request, response);
        write_error(response, refusal->status, refusal->text);
        // The body, if any, is never read: the connection ends with this answer.
        response.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
      });

  // Answers the library produces on its own (a malformed request line, a
  // request target over its length limit) get the API's error shape too.
  server.set_error_handler(httplib::Server::HandlerWithResponse(
      [this](const httplib::Request& request, httplib::Response& response) {
        // An answer that already has a body, such as one from write_error, is kept as it is.
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        cors_.decorate(request, response);
        // The library's status is kept and only the text follows its class: 500 and above read as
        // an internal error, anything lower as a bad request.
        write_error(response, response.status,
                    response.status >= 500 ? texts::kInternalError : texts::kBadRequest);
        return httplib::Server::HandlerResponse::Handled;
      }));

  server.set_exception_handler(
      [](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
        // Catches exceptions thrown by the library's handler code outside run_route's own try,
        // such as in match or the BodyReader's construction.
        common::log_error(request.method + " " + request.path, "exception outside the router");
        write_error(response, 500, texts::kInternalError);
      });
}

}  // namespace tevra::http
