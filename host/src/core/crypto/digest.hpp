#pragma once

#include <string>
#include <string_view>

namespace tevra {

// SHA-256 of the bytes, base64 (standard alphabet, padded): the form that
// content-policy hash sources use.
std::string sha256_base64(std::string_view bytes);

// A fresh policy nonce: 128 random bits from the system's CSPRNG, base64.
std::string random_nonce();

}  // namespace tevra
