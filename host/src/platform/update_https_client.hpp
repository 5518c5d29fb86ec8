#pragma once

#include <libsoup/soup.h>

#include <filesystem>
#include <optional>

#include "core/update/https_client.hpp"
#include "platform/gobject_ptr.hpp"

namespace tevra {

// HttpsClient over libsoup 3, asynchronous on the thread-default main
// context of the thread that created it. Redirects are followed here, not
// by libsoup, so that each new address is checked before it is asked.
class SoupHttpsClient : public HttpsClient {
 public:
  // Trusts the system's certificate authorities, or only those in
  // `ca_file` (a PEM file) when given. Throws std::runtime_error when the
  // file cannot be read.
  explicit SoupHttpsClient(const std::optional<std::filesystem::path>& ca_file = std::nullopt);

  void get(const HttpsRequest& request, std::function<void(HttpsOutcome)> done) override;

 private:
  GObjectPtr<SoupSession> session_;
};

}  // namespace tevra
