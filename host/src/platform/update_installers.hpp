#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/tasks/blocking_pool.hpp"
#include "core/update/installation.hpp"

namespace tevra {

inline constexpr std::string_view kCouldNotReplaceExecutable = "Could not replace the executable";

// Installs a .deb through `elevate` (pkexec) and apt-get: the package is
// written to a fresh temporary directory that apt can read, installed, and
// removed again whatever happened.
class DebianPackageInstaller : public PackageInstaller {
 public:
  DebianPackageInstaller(BlockingPool& pool, std::string elevate);
  PackageKind kind() const override { return PackageKind::Debian; }
  void install(std::shared_ptr<const std::string> package,
               std::function<void(std::optional<std::string> error)> done) override;

 private:
  BlockingPool& pool_;
  const std::string elevate_;
};

// Replaces a portable build's executable in place with the new one.
class PortableExecutableInstaller : public PackageInstaller {
 public:
  PortableExecutableInstaller(BlockingPool& pool, std::filesystem::path executable);
  PackageKind kind() const override { return PackageKind::Portable; }
  void install(std::shared_ptr<const std::string> package,
               std::function<void(std::optional<std::string> error)> done) override;

 private:
  BlockingPool& pool_;
  const std::filesystem::path executable_;
};

// The installer that fits the running app, told by where its executable is
// and whether the Debian package's marker file says "deb".
std::unique_ptr<PackageInstaller> installer_for(const std::filesystem::path& executable, BlockingPool& pool);

}  // namespace tevra
