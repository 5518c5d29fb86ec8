#pragma once
// Diagnostics to standard error. Callers pass only what is safe to keep:
// never a password, a token, a request body or a query string.

#include <string_view>

namespace tevra::common {

void log_error(std::string_view context, std::string_view message);
void log_info(std::string_view message);

}  // namespace tevra::common
