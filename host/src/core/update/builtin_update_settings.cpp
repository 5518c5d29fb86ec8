/*
 * Builds updater settings from compile-time deployment constants; a key or version that fails to
 * parse means the build itself is inconsistent, so it throws std::logic_error instead of
 * returning.
 */
#include "core/update/builtin_update_settings.hpp"

#include <stdexcept>

#include "tevra_deployment.hpp"
#include "tevra_update_settings.hpp"

namespace tevra {

UpdaterSettings builtin_updater_settings() {
  auto key = decode_public_key(deployment::kUpdatePublicKey);
  auto version = parse_semantic_version(deployment::kVersion);
  if (!key || !version) throw std::logic_error("the built-in updater settings do not parse");
  return {{deployment::kUpdateEndpoints.begin(), deployment::kUpdateEndpoints.end()},
          *key,
          *version,
          std::string(deployment::kUpdatePlatform)};
}

}  // namespace tevra
