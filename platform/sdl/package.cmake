# The desktop game as a Debian package: `cpack -G DEB` in a build configured
# with CMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does both). The package's
# dependencies are read from the game's linked libraries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quintet)
set(CPACK_PACKAGE_VENDOR "Quintet developers")
set(CPACK_PACKAGE_CONTACT "Quintet developers <dev@quintet.game>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/quintet/quintet")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "merge numbered cells on a 5 by 5 board")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A casual puzzle game: drag pieces of numbered cells onto the board; three or
more alike merge into the next number, and merges chain. Three 7s explode.
The best score, the diamonds and the board are kept between games.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
