#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevra {

// How the running app was installed, which decides what an update package
// is and how it replaces the app.
enum class PackageKind {
  Debian,    // from the Debian package: a .deb installed by the package manager
  Portable,  // a lone executable: replaced in place by the new executable
};

// The Debian package's executable path with its package-kind file saying
// "deb" makes a Debian install; anything else is a portable build.
PackageKind installation_kind(std::string_view executable, std::string_view debian_executable,
                              std::optional<std::string_view> marker_text, std::string_view debian_marker_text);

// The platform keys of a manifest's `platforms` that fit this install, best
// first: the key with the package kind appended ("linux-x86_64-deb",
// "linux-x86_64-portable"), then the plain platform key.
std::vector<std::string> platform_keys_for(PackageKind kind, std::string_view platform);

// True when the bytes are a package of that kind: a Debian archive, or an
// ELF executable. Stops a signed package of the wrong kind from being
// handed to the package manager or put in place of the executable.
bool has_package_format(PackageKind kind, std::string_view bytes);

// Installs a verified package in place of the running app and reports on the
// event loop: nothing on success, else the error text for the page.
class PackageInstaller {
 public:
  virtual ~PackageInstaller() = default;
  virtual PackageKind kind() const = 0;
  virtual void install(std::shared_ptr<const std::string> package,
                       std::function<void(std::optional<std::string> error)> done) = 0;
};

}  // namespace tevra
