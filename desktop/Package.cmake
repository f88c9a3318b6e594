# `cpack -G DEB` in the build folder makes taiko_VERSION_ARCH.deb of what `cmake --install` puts
# under /usr. Library dependencies are read from the linked programs by dpkg-shlibdeps; only the
# fonts the labels fall back to (read at run time, linked by nothing) are named here.
set(CPACK_PACKAGE_NAME taiko)
set(CPACK_PACKAGE_VENDOR "Taiko developers")
set(TAIKO_PACKAGE_CONTACT "Taiko developers <maintainers@taikodrum.org>" CACHE STRING
    "Maintainer of the Debian package: name <address>")
set(CPACK_PACKAGE_CONTACT "${TAIKO_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "taiko drum rhythm game")
set(CPACK_PACKAGE_DESCRIPTION "Notes scroll towards a drum: hit its face or its rim in time with the \
music, with the keyboard, a game controller, the mouse or a touch screen. It plays TJA charts, and \
three demo songs come with it.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-migmix | fonts-dejavu-core")
# Links and the help page open in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
