/*
 * Builds RuntimeSettings from the environment and the deployment defaults.
 */
#include "core/config/runtime_settings.hpp"

#include <stdexcept>
#include <string_view>

#include "core/config/origin.hpp"
#include "tevra_deployment.hpp"

namespace tevra {

RuntimeSettings resolve_runtime_settings(const EnvironmentLookup& getenv_fn) {
  RuntimeSettings settings;

  const char* override_origin = getenv_fn(kApiOriginVariable);
  // An unset or empty TEVRA_API_ORIGIN falls back to the deployment origin, which is checked the
  // same way.
  std::string_view configured =
      override_origin && *override_origin ? std::string_view(override_origin) : deployment::kApiOrigin;
  auto origin = parse_http_origin(configured);
  if (!origin) {
    throw std::invalid_argument(std::string(kApiOriginVariable) + " is not an http(s) origin: " +
                                std::string(configured));
  }
  // Storing the serialized form drops a tolerated trailing slash and lower-cases the scheme and
  // host.
  settings.api_origin = origin->serialize();

  const char* console = getenv_fn(kConsoleToStdoutVariable);
  // Only the exact value "1" turns console copying on; "true" or "yes" leaves it off.
  settings.console_to_stdout = console && std::string_view(console) == "1";
  return settings;
}

}  // namespace tevra
