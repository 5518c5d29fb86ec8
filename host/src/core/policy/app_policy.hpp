#pragma once

#include <span>
#include <string_view>

#include "core/config/runtime_settings.hpp"
#include "core/policy/content_policy.hpp"

namespace tevra {

// The app's content policy: the deployment's origins with the API origin
// of these settings (the same value the injected script hands the client),
// and the hashes of every inline script a page runs: the injected script
// of each window kind and the shell document's own inline scripts.
ContentPolicy app_content_policy(const RuntimeSettings& settings,
                                 std::span<const std::string_view> shell_inline_script_hashes);

}  // namespace tevra
