#include "http/cors.hpp"

#include <algorithm>

namespace tevra::http {

namespace {

constexpr const char* kAllowedMethods = "GET, POST, PUT, PATCH, DELETE";
constexpr const char* kAllowedHeaders = "Authorization, Content-Type, Idempotency-Key";
// Browsers cap this (Chromium at two hours); ten minutes keeps preflights rare
// without pinning a policy for long.
constexpr const char* kPreflightMaxAgeSeconds = "600";

}  // namespace

CorsPolicy::CorsPolicy(std::vector<std::string> allowed_origins)
    : allowed_origins_(std::move(allowed_origins)) {}

bool CorsPolicy::allows(std::string_view origin) const {
  return std::find(allowed_origins_.begin(), allowed_origins_.end(), origin) !=
         allowed_origins_.end();
}

void CorsPolicy::decorate(const httplib::Request& request, httplib::Response& response) const {
  // The answer depends on Origin whatever it is, so shared caches must key on it.
  if (!response.has_header("Vary")) response.set_header("Vary", "Origin");
  std::string origin = request.get_header_value("Origin");
  if (!origin.empty() && allows(origin) && !response.has_header("Access-Control-Allow-Origin")) {
    response.set_header("Access-Control-Allow-Origin", origin);
  }
}

void CorsPolicy::answer_preflight(const httplib::Request& request,
                                  httplib::Response& response) const {
  decorate(request, response);
  response.status = 204;
  if (!response.has_header("Access-Control-Allow-Origin")) return;
  response.set_header("Access-Control-Allow-Methods", kAllowedMethods);
  response.set_header("Access-Control-Allow-Headers", kAllowedHeaders);
  response.set_header("Access-Control-Max-Age", kPreflightMaxAgeSeconds);
}

}  // namespace tevra::http
