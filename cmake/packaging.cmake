# `cpack -G DEB` from a build folder: the installed files as a Debian package for /usr, its
# dependencies computed from the shared libraries by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME bittiler)
set(CPACK_PACKAGE_VENDOR "the bittiler authors")
set(CPACK_PACKAGE_CONTACT "${BITTILER_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${BITTILER_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "16-colour dot-picture editor in the manner of the PC-9801")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BITTILER_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The extended description; CPack puts the summary before it and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "bittiler edits square pictures of 16, 32 or 64 pixels in 16 colours. It
behaves, pixel for pixel and click for click, like a dot-picture editor of
the NEC PC-9801: an emulated 640 x 400 PC-98 screen with a Japanese text
layer, and the same .GRA picture files byte for byte.

bittiler-gra converts pictures to and from PNG, describes them, draws
contact sheets and makes file-manager thumbnails.")

include(CPack)
