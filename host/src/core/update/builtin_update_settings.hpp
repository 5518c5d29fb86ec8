#pragma once

#include "core/update/updater.hpp"

namespace tevra {

// The updater settings built into the host from the deployment settings:
// the two endpoints, the release public key, this build's version and
// platform. Throws std::logic_error when the built-in key does not parse.
UpdaterSettings builtin_updater_settings();

}  // namespace tevra
