# Where the Debian packages install tevra. The host reads these too: an
# executable at <prefix>/bin/tevra with the package-kind file beside it was
# installed from the Debian package and is updated through the package
# manager.
set(TEVRA_PACKAGE_PREFIX "/usr")
set(TEVRA_PACKAGE_KIND_FILE "share/tevra/package-kind")
# The package-kind file's content for the Debian package.
set(TEVRA_PACKAGE_KIND_DEBIAN "deb")
