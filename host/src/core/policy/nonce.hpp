#pragma once

#include <string>
#include <string_view>

namespace tevra {

// Left by the client build in the nonce attributes of the shell document.
inline constexpr std::string_view kNoncePlaceholder = "__TEVRA_CSP_NONCE__";

// The document with every placeholder replaced by `nonce`.
std::string with_nonce(std::string_view document, std::string_view nonce);

}  // namespace tevra
