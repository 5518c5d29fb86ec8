#pragma once

#include <string>
#include <string_view>

namespace tevra::auth {

// The form accounts are stored and looked up under: white space trimmed,
// ASCII letters lower-cased.
std::string normalize_email(std::string_view email);

// A plausible address: one "@", a local part, a dotted domain, no spaces or
// control characters, at most 254 bytes. Expects normalized text.
bool is_valid_email(std::string_view email);

}  // namespace tevra::auth
