/*
 * Links the update check to installation. check() runs check_for_update and keeps each offer in
 * open_ under a fresh handle. download_and_install() fetches that handle's package, and
 * verify_and_install() runs package_refusal on the blocking pool before handing the bytes to the
 * installer. installing_ allows one download-verify-install chain at a time, and finish clears it
 * whatever the result. download_and_install does not erase the handle, so the same offer can be
 * tried again after a failure until close() removes it.
 */
#include "core/update/updater.hpp"

#include <memory>

#include "core/update/package_check.hpp"

namespace tevra {

std::optional<std::string> package_refusal(const MinisignPublicKey& key, const std::string& signature,
                                           const std::string& package, const SemanticVersion& version,
                                           PackageKind kind) {
  switch (check_package(key, signature, package, version)) {
    case PackageVerdict::Valid:
      break;
    case PackageVerdict::MalformedSignature:
    case PackageVerdict::WrongKey:
    case PackageVerdict::FileSignatureInvalid:
    case PackageVerdict::CommentSignatureInvalid:
      return std::string(kUpdateSignatureInvalid);
    case PackageVerdict::VersionMissing:
      return std::string(kUpdateVersionNotSigned);
    case PackageVerdict::VersionMismatch:
      return std::string(kUpdateSignedForAnotherVersion);
  }
  // The kind check comes after the signature rule, so a package that fails both is reported as a
  // signature problem.
  if (!has_package_format(kind, package)) return std::string(kUpdateWrongPackageKind);
  return std::nullopt;
}

Updater::Updater(UpdaterSettings settings, HttpsClient& client, BlockingPool& pool, PackageInstaller& installer,
                 SteadyClock now)
    : settings_(std::move(settings)), client_(client), pool_(pool), installer_(installer), now_(std::move(now)) {}

void Updater::check(std::chrono::milliseconds timeout, std::function<void(UpdaterCheckOutcome)> done) {
  UpdateCheckSettings check{settings_.endpoints, settings_.current_version,
                            platform_keys_for(installer_.kind(), settings_.platform)};
  check_for_update(client_, std::move(check), timeout, now_, [this, done = std::move(done)](UpdateCheckOutcome outcome) {
    if (auto* offer = std::get_if<UpdateOffer>(&outcome)) {
      // Handles start at 1 and only increase, so a closed handle's number is not handed out again.
      const auto rid = next_rid_++;
      auto manifest = offer->manifest;
      open_.emplace(rid, std::move(*offer));
      return done(OpenedUpdate{rid, std::move(manifest)});
    }
    if (auto* failure = std::get_if<UpdateCheckFailure>(&outcome)) return done(std::move(*failure));
    done(NoUpdate{});
  });
}

void Updater::download_and_install(std::uint64_t rid, std::function<void(std::optional<std::string>)> done) {
  auto found = open_.find(rid);
  if (found == open_.end()) return done(std::string(kUnknownUpdate));
  if (installing_) return done(std::string(kUpdateInProgress));
  installing_ = true;
  auto finish = [this, done = std::move(done)](std::optional<std::string> error) {
    installing_ = false;
    done(std::move(error));
  };

  // The offer is copied because the download outlives this call, and close() may erase the map
  // entry in the meantime.
  const UpdateOffer offer = found->second;
  client_.get({offer.package.url, kMaxPackageBytes, std::nullopt},
              [this, offer, finish = std::move(finish)](HttpsOutcome outcome) mutable {
                auto* response = std::get_if<HttpsResponse>(&outcome);
                if (!response || response->status < 200 || response->status >= 300) {
                  return finish(std::string(kCouldNotDownloadUpdate));
                }
                verify_and_install(offer, std::move(response->body), std::move(finish));
              });
}

void Updater::verify_and_install(const UpdateOffer& offer, std::string package,
                                 std::function<void(std::optional<std::string>)> finish) {
  // The bytes are shared between the pool job, the completion and the installer. refusal carries
  // the job's result to the completion, which reads it after the job has run.
  auto bytes = std::make_shared<const std::string>(std::move(package));
  auto refusal = std::make_shared<std::optional<std::string>>();
  pool_.run(
      [this, offer, bytes, refusal, kind = installer_.kind()] {
        *refusal =
            package_refusal(settings_.public_key, offer.package.signature, *bytes, offer.manifest.version, kind);
      },
      [this, bytes, refusal, finish = std::move(finish)](bool completed) {
        // completed is false when the verification job threw, so the package is refused rather
        // than installed.
        if (!completed) return finish(std::string(kCouldNotVerifyUpdate));
        if (*refusal) return finish(*refusal);
        installer_.install(bytes, finish);
      });
}

bool Updater::close(std::uint64_t rid) { return open_.erase(rid) > 0; }

}  // namespace tevra
