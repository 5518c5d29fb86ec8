#pragma once

#include <functional>
#include <string>

namespace tevra {

// Settings read once at start from the build-time deployment values and the
// environment.
struct RuntimeSettings {
  std::string api_origin;  // the API server's origin, as the content policy and the client see it
  bool console_to_stdout = false;  // copy the pages' console to stdout (for tests)
};

inline constexpr const char* kApiOriginVariable = "TEVRA_API_ORIGIN";
inline constexpr const char* kConsoleToStdoutVariable = "TEVRA_CONSOLE_TO_STDOUT";

// Reads the environment through `getenv_fn` (std::getenv in the app).
// Throws std::invalid_argument when TEVRA_API_ORIGIN is set but is not an
// HTTP(S) origin.
using EnvironmentLookup = std::function<const char*(const char*)>;
RuntimeSettings resolve_runtime_settings(const EnvironmentLookup& getenv_fn);

}  // namespace tevra
