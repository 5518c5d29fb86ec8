#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/tasks/blocking_pool.hpp"
#include "core/update/https_client.hpp"
#include "core/update/installation.hpp"
#include "core/update/minisign.hpp"
#include "core/update/update_check.hpp"

namespace tevra {

inline constexpr std::string_view kUnknownUpdate = "Unknown update";
inline constexpr std::string_view kUpdateInProgress = "An update is already being installed";
inline constexpr std::string_view kCouldNotDownloadUpdate = "Could not download the update";
inline constexpr std::string_view kCouldNotVerifyUpdate = "Could not verify the update";
inline constexpr std::string_view kUpdateSignatureInvalid = "The update's signature is not valid";
inline constexpr std::string_view kUpdateVersionNotSigned = "The update's signature does not name its version";
inline constexpr std::string_view kUpdateSignedForAnotherVersion = "The update is signed for another version";
inline constexpr std::string_view kUpdateWrongPackageKind = "The update is not a package for this installation";

// The largest package downloaded: far above the app's own size, far below
// what would strain the machine, since the package is held in memory while
// it is checked.
inline constexpr std::size_t kMaxPackageBytes = 256 * 1024 * 1024;

struct UpdaterSettings {
  std::vector<std::string> endpoints;  // asked in this order
  MinisignPublicKey public_key;        // the only key a package may be signed with
  SemanticVersion current_version;
  std::string platform;  // the plain platform key, "linux-x86_64"
};

// An offer kept open under its handle until it is closed.
struct OpenedUpdate {
  std::uint64_t rid;
  UpdateManifest manifest;
};
using UpdaterCheckOutcome = std::variant<NoUpdate, OpenedUpdate, UpdateCheckFailure>;

// The error text for a package that failed the signature rule or is of the
// wrong kind; nothing when it may be installed.
std::optional<std::string> package_refusal(const MinisignPublicKey& key, const std::string& signature,
                                           const std::string& package, const SemanticVersion& version,
                                           PackageKind kind);

// The updater service: checks for updates, keeps the offers under handles,
// and downloads, verifies and installs one. Runs on the event loop; the
// signature check runs on `pool`. `client`, `pool` and `installer` must
// outlive it.
class Updater {
 public:
  Updater(UpdaterSettings settings, HttpsClient& client, BlockingPool& pool, PackageInstaller& installer,
          SteadyClock now);

  void check(std::chrono::milliseconds timeout, std::function<void(UpdaterCheckOutcome)> done);

  // Downloads the handle's package, refuses it unless it passes the
  // signature rule and is of this install's kind, then installs it. One
  // installation at a time. `done` gets nothing on success, else the error
  // text; on any error nothing has been installed.
  void download_and_install(std::uint64_t rid, std::function<void(std::optional<std::string> error)> done);

  // Forgets a handle; false when there is none by that number.
  bool close(std::uint64_t rid);

  const SemanticVersion& current_version() const { return settings_.current_version; }

 private:
  void verify_and_install(const UpdateOffer& offer, std::string package,
                          std::function<void(std::optional<std::string>)> finish);

  const UpdaterSettings settings_;
  HttpsClient& client_;
  BlockingPool& pool_;
  PackageInstaller& installer_;
  const SteadyClock now_;
  std::map<std::uint64_t, UpdateOffer> open_;
  std::uint64_t next_rid_ = 1;
  bool installing_ = false;
};

}  // namespace tevra
