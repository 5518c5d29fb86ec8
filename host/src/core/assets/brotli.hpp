#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace tevra {

// Decompresses a whole brotli stream whose decompressed size is known.
// Throws std::runtime_error when the data is corrupt or the size differs.
std::string brotli_decompress(std::span<const unsigned char> compressed, std::size_t original_size);

}  // namespace tevra
