/*
 * Checks the helpers that decide how an installation is updated. They find its package kind and
 * the manifest platform keys it prefers. They tell whether downloaded bytes have that kind's
 * format. They build the pkexec and apt-get command line and give the message for each installer
 * exit status.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/update/debian_install.hpp"
#include "core/update/installation.hpp"

namespace tevra {
namespace {

constexpr const char* kDebianExecutable = "/usr/bin/tevra";

TEST(InstallationKind, DebianOnlyAtThePackagesPathWithItsMarker) {
  struct Case {
    const char* executable;
    std::optional<std::string_view> marker;
    PackageKind kind;
  };
  // Debian needs both the executable at the packaged path and a marker reading deb, with or
  // without a trailing newline. A missing, empty or different marker, or any other path, gives
  // Portable.
  for (const auto& [executable, marker, kind] : std::vector<Case>{
           {"/usr/bin/tevra", "deb\n", PackageKind::Debian},
           {"/usr/bin/tevra", "deb", PackageKind::Debian},
           {"/usr/bin/tevra", std::nullopt, PackageKind::Portable},
           {"/usr/bin/tevra", "portable\n", PackageKind::Portable},
           {"/usr/bin/tevra", "", PackageKind::Portable},
           {"/home/ana/Apps/tevra", "deb\n", PackageKind::Portable},
           {"/usr/local/bin/tevra", "deb\n", PackageKind::Portable},
       }) {
    EXPECT_EQ(installation_kind(executable, kDebianExecutable, marker, "deb"), kind) << executable;
  }
}

TEST(InstallationKind, PrefersThePackageOfItsOwnKind) {
  // The kind-specific key comes first, then the shared linux-x86_64 key.
  EXPECT_EQ(platform_keys_for(PackageKind::Debian, "linux-x86_64"),
            (std::vector<std::string>{"linux-x86_64-deb", "linux-x86_64"}));
  EXPECT_EQ(platform_keys_for(PackageKind::Portable, "linux-x86_64"),
            (std::vector<std::string>{"linux-x86_64-portable", "linux-x86_64"}));
}

TEST(InstallationKind, KnowsEachKindsPackageByItsFirstBytes) {
  // A Debian package is an ar archive whose first member is debian-binary; a portable build is an
  // ELF executable.
  const std::string deb = "!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n2.0\n";
  const std::string elf = std::string("\x7f" "ELF\x02\x01\x01", 7) + "rest";
  EXPECT_TRUE(has_package_format(PackageKind::Debian, deb));
  EXPECT_FALSE(has_package_format(PackageKind::Debian, elf));
  // An ar archive whose first member is something else is refused.
  EXPECT_FALSE(has_package_format(PackageKind::Debian, "!<arch>\nother"));
  EXPECT_TRUE(has_package_format(PackageKind::Portable, elf));
  EXPECT_FALSE(has_package_format(PackageKind::Portable, deb));
  // A shell script and empty input are not portable builds.
  EXPECT_FALSE(has_package_format(PackageKind::Portable, "#!/bin/sh\n"));
  EXPECT_FALSE(has_package_format(PackageKind::Portable, ""));
}

TEST(DebianInstall, RunsAptGetThroughTheAuthenticationPrompt) {
  EXPECT_EQ(debian_install_command(kPkexecProgram, "/tmp/tevra-update-1/tevra-update.deb"),
            (std::vector<std::string>{"/usr/bin/pkexec", "/usr/bin/apt-get", "install", "-y",
                                      "/tmp/tevra-update-1/tevra-update.deb"}));
}

TEST(DebianInstall, TellsTheUserWhatEndedTheInstallation) {
  struct Case {
    std::optional<int> exit_status;
    std::optional<std::string> error;
  };
  // 0 means success with no message, and 126 and 127 each get their own message. Other statuses
  // such as 100 or 137 get the general message. No status at all means the installer could not be
  // started.
  for (const auto& [exit_status, error] : std::vector<Case>{
           {0, std::nullopt},
           {126, std::string(kInstallCancelled)},
           {127, std::string(kInstallNotAuthorized)},
           {100, std::string(kCouldNotInstallUpdate)},
           {128 + 9, std::string(kCouldNotInstallUpdate)},
           {std::nullopt, std::string(kCouldNotStartInstaller)},
       }) {
    EXPECT_EQ(debian_install_error(exit_status), error) << exit_status.value_or(-1);
  }
}

}  // namespace
}  // namespace tevra
