# `cpack -G DEB` in the build directory: ohmweave_<version>_amd64.deb, its
# library dependencies worked out by dpkg-shlibdeps from the binaries.

set(CPACK_PACKAGE_NAME ohmweave)
set(CPACK_PACKAGE_VENDOR "The Ohmweave developers")
set(CPACK_PACKAGE_CONTACT "${OHMWEAVE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find standard resistors that make up a wanted resistance")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/ohmweave/ohmweave")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OHMWEAVE_MAINTAINER}")
# The extended description; CPack puts the summary above it as the synopsis
# and indents every line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Ohmweave picks two preferred values from the E12 or E24 series whose
parallel connection comes nearest a wanted resistance, and two whose series
connection does, and shows them with their errors and colour codes.

The command-line program ohmweave-cli runs the same calculation for
terminals and scripts, and also searches networks of up to four resistors
and voltage dividers in every series from E3 to E192.")
# Directories and files as Debian expects them, whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
include(CPack)
