#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tevra {

// The origins the client may reach besides its own.
struct PolicyOrigins {
  std::string ipc_fallback;  // the shell's HTTP fallback for IPC
  std::string web_app;       // the web app's origin
  std::string api;           // the API server's origin (must equal the client's API base URL origin)
};

// The Content-Security-Policy sent with every HTML response: directives in a
// fixed order, joined with "; ". script-src also carries the SHA-256 of every
// inline script the page runs (the host's injected scripts and the shell
// document's theme script); script-src and style-src carry the response's
// nonce.
class ContentPolicy {
 public:
  ContentPolicy(PolicyOrigins origins, std::vector<std::string> script_sha256_base64);

  std::string header_value(std::string_view nonce) const;

 private:
  PolicyOrigins origins_;
  std::vector<std::string> script_hash_sources_;  // "'sha256-…'"
};

}  // namespace tevra
