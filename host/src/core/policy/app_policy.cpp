/*
 * Builds the app's ContentPolicy by hashing the injected script once per window label with the
 * settings' API origin, the same inputs the page receives, so each hash matches the script
 * injected into that window; the shell's precomputed hashes are appended after them.
 */
#include "core/policy/app_policy.hpp"

#include <string>
#include <vector>

#include "core/crypto/digest.hpp"
#include "core/page/injected_script.hpp"
#include "core/windows/window_labels.hpp"
#include "tevra_deployment.hpp"

namespace tevra {

ContentPolicy app_content_policy(const RuntimeSettings& settings,
                                 std::span<const std::string_view> shell_inline_script_hashes) {
  std::vector<std::string> hashes;
  for (auto label : kWindowLabels) hashes.push_back(sha256_base64(injected_script(label, settings.api_origin)));
  hashes.insert(hashes.end(), shell_inline_script_hashes.begin(), shell_inline_script_hashes.end());
  return ContentPolicy({std::string(deployment::kIpcFallbackOrigin), std::string(deployment::kWebAppOrigin),
                        settings.api_origin},
                       std::move(hashes));
}

}  // namespace tevra
