/*
 * Unpacks one brotli stream into a buffer of exactly the expected size. A stream that decodes to
 * more bytes than that fails for lack of room, and one that decodes to fewer fails the size check.
 */
#include "core/assets/brotli.hpp"

#include <brotli/decode.h>

#include <stdexcept>

namespace tevra {

std::string brotli_decompress(std::span<const unsigned char> compressed, std::size_t original_size) {
  std::string output(original_size, '\0');
  std::size_t decoded_size = output.size();
  auto result = BrotliDecoderDecompress(compressed.size(), compressed.data(), &decoded_size,
                                        reinterpret_cast<std::uint8_t*>(output.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != original_size) {
    throw std::runtime_error("corrupt brotli data in the asset table");
  }
  return output;
}

}  // namespace tevra
