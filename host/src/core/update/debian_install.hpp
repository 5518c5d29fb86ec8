#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevra {

// A Debian package is installed by the package manager as root, through the
// desktop's own authentication prompt (polkit's pkexec); the host never
// sees or asks for a password.
inline constexpr std::string_view kPkexecProgram = "/usr/bin/pkexec";
inline constexpr std::string_view kAptGetProgram = "/usr/bin/apt-get";

inline constexpr std::string_view kInstallCancelled = "The installation was cancelled";
inline constexpr std::string_view kInstallNotAuthorized = "Not authorized to install the update";
inline constexpr std::string_view kCouldNotStartInstaller = "Could not start the installer";
inline constexpr std::string_view kCouldNotInstallUpdate = "Could not install the update";

// The command that installs the .deb at `package_path` (an absolute path,
// so that apt-get takes it for a file): `elevate` apt-get install -y PATH.
std::vector<std::string> debian_install_command(std::string_view elevate, std::string_view package_path);

// What the command's end means for the page: nothing when it installed (exit
// status 0), else the error text. No exit status: it never started. pkexec
// exits with 126 when the user dismissed the prompt and 127 when
// authentication failed or was refused.
std::optional<std::string> debian_install_error(std::optional<int> exit_status);

}  // namespace tevra
