/*
 * Builds the elevated apt-get install command for a .deb and turns the command's exit status into
 * the page's error text.
 */
#include "core/update/debian_install.hpp"

namespace tevra {
namespace {

constexpr int kPkexecDismissed = 126;
constexpr int kPkexecNotAuthorized = 127;

}  // namespace

std::vector<std::string> debian_install_command(std::string_view elevate, std::string_view package_path) {
  return {std::string(elevate), std::string(kAptGetProgram), "install", "-y", std::string(package_path)};
}

std::optional<std::string> debian_install_error(std::optional<int> exit_status) {
  if (!exit_status) return std::string(kCouldNotStartInstaller);
  // Any status other than 0, 126 or 127, for instance 1, gives the generic install error.
  switch (*exit_status) {
    case 0:
      return std::nullopt;
    case kPkexecDismissed:
      return std::string(kInstallCancelled);
    case kPkexecNotAuthorized:
      return std::string(kInstallNotAuthorized);
    default:
      return std::string(kCouldNotInstallUpdate);
  }
}

}  // namespace tevra
