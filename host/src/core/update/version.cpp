/*
 * Implements semantic versions. parse_semantic_version first cuts off build metadata after the
 * first '+', then the pre-release after the first '-', and then requires exactly three dotted
 * numbers. operator<=> orders by major, minor and patch, then by pre-release identifiers through
 * compare_identifiers. operator== is built on it, so build metadata never affects equality.
 * parse_manifest_version adds only tolerance for one leading 'v'.
 */
#include "core/update/version.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tevra {
namespace {

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool is_identifier(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

std::optional<std::uint64_t> parse_number(std::string_view digits) {
  // Leading zeros are refused, so "01" fails while "0" passes. from_chars then rejects values that
  // do not fit in 64 bits.
  if (!all_digits(digits) || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Keeps empty parts: "1..2" gives "1", "" and "2", and "" gives one empty part. Callers that check
// each part therefore reject empty identifiers.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::strong_ordering compare_identifiers(const std::string& a, const std::string& b) {
  const bool a_numeric = all_digits(a);
  const bool b_numeric = all_digits(b);
  if (a_numeric && b_numeric) {
    // Numeric identifiers reaching here have no leading zeros, so comparing length and then text
    // compares them by value without parsing. "9" is below "10" by length, and "12" is below "13"
    // by text.
    if (a.size() != b.size()) return a.size() <=> b.size();  // no leading zeros: longer is larger
    return a.compare(b) <=> 0;
  }
  // A numeric identifier sorts below an alphanumeric one, so 1.0.0-1 is below 1.0.0-alpha.
  if (a_numeric != b_numeric) return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::string SemanticVersion::to_string() const {
  std::string text = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  for (std::size_t i = 0; i < prerelease.size(); ++i) text += (i == 0 ? "-" : ".") + prerelease[i];
  if (!build.empty()) text += "+" + build;
  return text;
}

std::strong_ordering operator<=>(const SemanticVersion& a, const SemanticVersion& b) {
  if (auto order = a.major <=> b.major; order != 0) return order;
  if (auto order = a.minor <=> b.minor; order != 0) return order;
  if (auto order = a.patch <=> b.patch; order != 0) return order;
  // When either side has no pre-release, the side with identifiers sorts first. So 1.0.0-rc.1 is
  // below 1.0.0, and two releases compare equal here.
  if (a.prerelease.empty() || b.prerelease.empty()) return b.prerelease.size() <=> a.prerelease.size();
  const auto common = std::min(a.prerelease.size(), b.prerelease.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (auto order = compare_identifiers(a.prerelease[i], b.prerelease[i]); order != 0) return order;
  }
  // If all shared identifiers are equal, the longer list is greater, so 1.0.0-alpha is below
  // 1.0.0-alpha.1.
  return a.prerelease.size() <=> b.prerelease.size();
}

bool operator==(const SemanticVersion& a, const SemanticVersion& b) { return (a <=> b) == 0; }

std::optional<SemanticVersion> parse_semantic_version(std::string_view text) {
  SemanticVersion version;
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    auto build = text.substr(plus + 1);
    for (auto identifier : split(build, '.')) {
      if (!is_identifier(identifier)) return std::nullopt;
    }
    version.build = std::string(build);
    text = text.substr(0, plus);
  }
  // The '-' is searched for only after the build is cut off. So in "1.0.0+x-y" the build is "x-y"
  // and there is no pre-release.
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    for (auto identifier : split(text.substr(dash + 1), '.')) {
      if (!is_identifier(identifier) || (all_digits(identifier) && !parse_number(identifier))) return std::nullopt;
      version.prerelease.emplace_back(identifier);
    }
    text = text.substr(0, dash);
  }
  auto numbers = split(text, '.');
  if (numbers.size() != 3) return std::nullopt;
  auto major = parse_number(numbers[0]);
  auto minor = parse_number(numbers[1]);
  auto patch = parse_number(numbers[2]);
  if (!major || !minor || !patch) return std::nullopt;
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

std::optional<SemanticVersion> parse_manifest_version(std::string_view text) {
  if (text.starts_with('v')) text.remove_prefix(1);
  return parse_semantic_version(text);
}

}  // namespace tevra
