/*
 * Refuses requests that carry a Range header (416) or whose Content-Length and Transfer-Encoding
 * headers do not give one clear body length (400); anything else passes with no refusal.
 */
#include "http/framing.hpp"

#include <algorithm>
#include <string>

#include "common/text.hpp"
#include "http/texts.hpp"

namespace tevra::http {

namespace {

// Digits only: no sign, no spaces, no empty value, and short enough that it
// cannot wrap around when read as a number.
bool is_plain_length(std::string_view value) {
  // Eighteen digits at most, so the largest accepted value, 999999999999999999, still fits in a
  // signed 64-bit integer.
  return !value.empty() && value.size() <= 18 &&
         std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every Content-Length value must be plain digits and textually the same as the first; "10" next
// to "010" is refused. No header at all passes.
bool lengths_agree(const httplib::Request& request) {
  auto [first, last] = request.headers.equal_range("Content-Length");
  for (auto it = first; it != last; ++it) {
    if (!is_plain_length(it->second) || it->second != first->second) return false;
  }
  return true;
}

// Transfer-Encoding is accepted only as a single header whose value, ignoring case, is exactly
// "chunked", with no Content-Length beside it; "gzip, chunked" is refused.
bool transfer_encoding_sound(const httplib::Request& request) {
  if (!request.has_header("Transfer-Encoding")) return true;
  return request.get_header_value_count("Transfer-Encoding") == 1 &&
         !request.has_header("Content-Length") &&
         common::ascii_lower(request.get_header_value("Transfer-Encoding")) == "chunked";
}

}  // namespace

std::optional<Refusal> framing_refusal(const httplib::Request& request) {
  // Range is checked first, so a request with both a Range header and bad framing gets 416.
  if (request.has_header("Range")) return Refusal{416, texts::kRangeNotSupported};
  if (!lengths_agree(request) || !transfer_encoding_sound(request)) {
    return Refusal{400, texts::kBadFraming};
  }
  return std::nullopt;
}

}  // namespace tevra::http
