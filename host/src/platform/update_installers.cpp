/*
 * Chooses and runs the installer for the running app. Both installers do their blocking file work
 * as a BlockingPool job and continue in the job's completion callback. A Debian install stages the
 * package in a new temporary directory, runs the elevated install command through run_program, and
 * removes the directory once that program ends. A portable install replaces the executable
 * atomically. Each reports an optional error message to done.
 */
#include "platform/update_installers.hpp"

#include <glib.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "core/update/debian_install.hpp"
#include "platform/gobject_ptr.hpp"
#include "platform/update_files.hpp"
#include "platform/update_program.hpp"
#include "tevra_update_settings.hpp"

namespace tevra {
namespace {

constexpr const char* kTemporaryDirectoryTemplate = "tevra-update-XXXXXX";
constexpr const char* kDebianPackageName = "tevra-update.deb";
// apt reads local packages as its unprivileged "_apt" user.
constexpr mode_t kReadableDirectory = 0755;
constexpr mode_t kReadableFile = 0644;

// Reads the whole file. It answers nothing only when the file cannot be opened; an empty file
// gives an empty string.
std::optional<std::string> read_marker(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Writes the package into a new temporary directory; returns the package's
// path, or nothing (and leaves nothing behind) when that fails.
std::optional<std::filesystem::path> stage_package(const std::string& package) {
  GError* raw_error = nullptr;
  // g_dir_make_tmp creates a new directory under the system temporary directory, filling in the
  // template's Xs.
  GCharPtr directory(g_dir_make_tmp(kTemporaryDirectoryTemplate, &raw_error));
  GErrorPtr error(raw_error);
  if (!directory) return std::nullopt;
  const std::filesystem::path staged = std::filesystem::path(directory.get()) / kDebianPackageName;
  std::error_code ignored;
  try {
    // The directory is widened to 0755 and the file written 0644 so that apt's unprivileged user
    // can reach and read the package.
    std::filesystem::permissions(directory.get(), static_cast<std::filesystem::perms>(kReadableDirectory));
    write_new_file(staged, package, kReadableFile);
    return staged;
  } catch (const std::exception& failure) {
    g_warning("Could not stage the update package: %s", failure.what());
    // The error_code overload keeps a cleanup failure from throwing out of the catch block.
    std::filesystem::remove_all(directory.get(), ignored);
    return std::nullopt;
  }
}

}  // namespace

DebianPackageInstaller::DebianPackageInstaller(BlockingPool& pool, std::string elevate)
    : pool_(pool), elevate_(std::move(elevate)) {}

void DebianPackageInstaller::install(std::shared_ptr<const std::string> package,
                                     std::function<void(std::optional<std::string>)> done) {
  // Shared because the worker job writes the staged path and the completion callback reads it;
  // both lambdas keep it alive.
  auto staged = std::make_shared<std::optional<std::filesystem::path>>();
  pool_.run([package, staged] { *staged = stage_package(*package); },
            [this, staged, done = std::move(done)](bool completed) {
              // A job that did not complete and a staging failure both report
              // kCouldNotInstallUpdate.
              if (!completed || !*staged) return done(std::string(kCouldNotInstallUpdate));
              const auto path = **staged;
              run_program(debian_install_command(elevate_, path.string()),
                          [path, done](std::optional<int> exit_status) {
                            std::error_code ignored;
                            std::filesystem::remove_all(path.parent_path(), ignored);
                            done(debian_install_error(exit_status));
                          });
            });
}

PortableExecutableInstaller::PortableExecutableInstaller(BlockingPool& pool, std::filesystem::path executable)
    : pool_(pool), executable_(std::move(executable)) {}

void PortableExecutableInstaller::install(std::shared_ptr<const std::string> package,
                                          std::function<void(std::optional<std::string>)> done) {
  // The flag turns true only when the replacement returned. A std::system_error is logged and
  // leaves it false.
  auto replaced = std::make_shared<bool>(false);
  pool_.run(
      [this, package, replaced] {
        try {
          replace_file_atomically(executable_, *package);
          *replaced = true;
        } catch (const std::system_error& failure) {
          g_warning("Could not replace %s: %s", executable_.c_str(), failure.what());
        }
      },
      [replaced, done = std::move(done)](bool completed) {
        if (completed && *replaced) return done(std::nullopt);
        done(std::string(kCouldNotReplaceExecutable));
      });
}

std::unique_ptr<PackageInstaller> installer_for(const std::filesystem::path& executable, BlockingPool& pool) {
  const auto marker = read_marker(std::string(deployment::kDebianMarkerFile));
  // The kind is decided from the executable's path compared with the Debian install path, plus the
  // marker file's text when it could be read.
  const auto kind = installation_kind(executable.string(), deployment::kDebianExecutable,
                                      marker ? std::optional<std::string_view>(*marker) : std::nullopt,
                                      deployment::kDebianMarkerText);
  // Any other kind gets the portable installer, which replaces the executable itself.
  if (kind == PackageKind::Debian) return std::make_unique<DebianPackageInstaller>(pool, std::string(kPkexecProgram));
  return std::make_unique<PortableExecutableInstaller>(pool, executable);
}

}  // namespace tevra
