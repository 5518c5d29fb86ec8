/*
 * Decides how the app was installed and what its update must look like: the install kind picks the
 * manifest keys to try and the leading magic bytes a downloaded package must carry.
 */
#include "core/update/installation.hpp"

namespace tevra {
namespace {

constexpr std::string_view kDebianArchiveMagic = "!<arch>\ndebian-binary";
constexpr std::string_view kElfMagic = "\x7f" "ELF";

// Strips every trailing \n and \r, so a marker file ending in "\r\n" still matches.
std::string_view trim_line_end(std::string_view text) {
  while (text.ends_with('\n') || text.ends_with('\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

PackageKind installation_kind(std::string_view executable, std::string_view debian_executable,
                              std::optional<std::string_view> marker_text, std::string_view debian_marker_text) {
  if (executable == debian_executable && marker_text && trim_line_end(*marker_text) == debian_marker_text) {
    return PackageKind::Debian;
  }
  return PackageKind::Portable;
}

std::vector<std::string> platform_keys_for(PackageKind kind, std::string_view platform) {
  const std::string plain(platform);
  // E.g. Debian on "linux-x86_64" gives {"linux-x86_64-deb", "linux-x86_64"}.
  return {plain + (kind == PackageKind::Debian ? "-deb" : "-portable"), plain};
}

bool has_package_format(PackageKind kind, std::string_view bytes) {
  return bytes.starts_with(kind == PackageKind::Debian ? kDebianArchiveMagic : kElfMagic);
}

}  // namespace tevra
