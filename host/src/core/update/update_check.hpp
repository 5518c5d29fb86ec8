#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/update/https_client.hpp"
#include "core/update/manifest.hpp"
#include "core/update/version.hpp"

namespace tevra {

inline constexpr std::string_view kNoUsableUpdateAnswer = "No update service gave a usable answer";
inline constexpr std::string_view kUpdateCheckTimedOut = "The update check timed out";

// The largest manifest body read; release notes fit many times over.
inline constexpr std::size_t kMaxManifestBytes = 1024 * 1024;

struct UpdateCheckSettings {
  std::vector<std::string> endpoints;  // asked in this order
  SemanticVersion current_version;
  std::vector<std::string> platform_keys;  // preferred first
};

struct NoUpdate {};
struct UpdateOffer {
  UpdateManifest manifest;
  PackageLocation package;
};
struct UpdateCheckFailure {
  std::string message;
};
using UpdateCheckOutcome = std::variant<NoUpdate, UpdateOffer, UpdateCheckFailure>;

using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

// Asks the endpoints in order, each with what is left of `timeout`, and
// answers with the first usable answer:
//   - 204: no update;
//   - 2xx with a manifest whose version is not newer than the running one:
//     no update;
//   - 2xx with a newer manifest that has an HTTPS package for one of the
//     platform keys: an offer.
// Anything else (an address that is not HTTPS, a failed request, another
// status, a body that is not such a manifest) moves on to the next
// endpoint. When none is left the check fails, or it has timed out when
// the time is up. `client` must outlive the check; `done` runs once.
void check_for_update(HttpsClient& client, UpdateCheckSettings settings, std::chrono::milliseconds timeout,
                      SteadyClock now, std::function<void(UpdateCheckOutcome)> done);

}  // namespace tevra
