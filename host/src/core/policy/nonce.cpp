/*
 * Copies the document in one left-to-right pass, writing the nonce for each placeholder; searches
 * run on the input, so inserted nonce text is never rescanned.
 */
#include "core/policy/nonce.hpp"

namespace tevra {

std::string with_nonce(std::string_view document, std::string_view nonce) {
  std::string result;
  result.reserve(document.size());
  std::size_t at = 0;
  for (auto found = document.find(kNoncePlaceholder); found != std::string_view::npos;
       found = document.find(kNoncePlaceholder, at)) {
    result.append(document, at, found - at);
    result.append(nonce);
    at = found + kNoncePlaceholder.size();
  }
  result.append(document, at);
  return result;
}

}  // namespace tevra
