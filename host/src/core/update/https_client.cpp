/*
 * Accepts a URL only when origin_of_url parses it and its scheme is exactly "https".
 */
#include "core/update/https_client.hpp"

#include "core/config/origin.hpp"

namespace tevra {

bool is_https_url(std::string_view url) {
  auto origin = origin_of_url(url);
  return origin && origin->scheme == "https";
}

}  // namespace tevra
