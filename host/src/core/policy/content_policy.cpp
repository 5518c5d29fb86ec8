/*
 * Renders the Content-Security-Policy header: the constructor wraps each base64 SHA-256 once as a
 * quoted 'sha256-…' source, and header_value builds the fixed directive list per response with
 * that response's nonce.
 */
#include "core/policy/content_policy.hpp"

#include <utility>

namespace tevra {
namespace {

struct Directive {
  std::string_view name;
  std::vector<std::string> sources;
};

// Yields text such as "default-src 'self'; object-src 'none'": a separator only between
// directives, and a space before each source.
std::string join(const std::vector<Directive>& directives) {
  std::string text;
  for (const auto& directive : directives) {
    if (!text.empty()) text += "; ";
    text += directive.name;
    for (const auto& source : directive.sources) text += " " + source;
  }
  return text;
}

}  // namespace

ContentPolicy::ContentPolicy(PolicyOrigins origins, std::vector<std::string> script_sha256_base64)
    : origins_(std::move(origins)) {
  for (const auto& hash : script_sha256_base64) script_hash_sources_.push_back("'sha256-" + hash + "'");
}

std::string ContentPolicy::header_value(std::string_view nonce) const {
  // The same nonce must be written into the document's nonce attributes, as with_nonce does, or
  // those inline elements are blocked.
  const std::string nonce_source = "'nonce-" + std::string(nonce) + "'";

  std::vector<std::string> script_sources{"'self'"};
  script_sources.insert(script_sources.end(), script_hash_sources_.begin(), script_hash_sources_.end());
  script_sources.push_back(nonce_source);

  return join({
      {"default-src", {"'self'"}},
      {"script-src", std::move(script_sources)},
      {"style-src", {"'self'", "'unsafe-inline'", nonce_source}},
      {"img-src", {"'self'", "data:", "blob:", "https:"}},
      {"font-src", {"'self'", "data:"}},
      {"connect-src", {"'self'", "ipc:", origins_.ipc_fallback, origins_.web_app, origins_.api}},
      {"media-src", {"'self'", "blob:", origins_.web_app, origins_.api}},
      {"frame-src", {"'self'", "about:"}},
      {"object-src", {"'none'"}},
      {"base-uri", {"'self'"}},
  });
}

}  // namespace tevra
