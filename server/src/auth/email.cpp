/*
 * Normalizes e-mail addresses and checks their shape with byte-level rules: length caps, a set of
 * forbidden bytes, exactly one "@", a non-empty local part and a dotted domain.
 */
#include "auth/email.hpp"

#include <algorithm>

#include "common/text.hpp"

namespace tevra::auth {

namespace {

constexpr std::size_t kMaxEmailBytes = 254;
constexpr std::size_t kMaxLocalPartBytes = 64;

bool is_forbidden(char c) {
  auto byte = static_cast<unsigned char>(c);
  // Every byte at or below 0x20 counts, so spaces, tabs and control bytes are all rejected. Bytes
  // above 0x7f pass.
  return byte <= 0x20 || byte == 0x7f || c == '(' || c == ')' || c == ',' || c == ':' || c == ';' ||
         c == '<' || c == '>' || c == '[' || c == ']' || c == '\\' || c == '"';
}

bool is_valid_domain(std::string_view domain) {
  if (domain.empty() || domain.front() == '.' || domain.back() == '.' ||
      domain.find('.') == std::string_view::npos || domain.find("..") != std::string_view::npos) {
    return false;
  }
  // For example, "-a.com" and "a.com-" pass the dot checks above but fail here.
  return domain.front() != '-' && domain.back() != '-';
}

}  // namespace

std::string normalize_email(std::string_view email) {
  return common::ascii_lower(common::trim(email));
}

bool is_valid_email(std::string_view email) {
  if (email.empty() || email.size() > kMaxEmailBytes) return false;
  if (std::any_of(email.begin(), email.end(), is_forbidden)) return false;
  auto at = email.find('@');
  if (at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos) {
    return false;
  }
  std::string_view local = email.substr(0, at);
  if (local.empty() || local.size() > kMaxLocalPartBytes) return false;
  return is_valid_domain(email.substr(at + 1));
}

}  // namespace tevra::auth
