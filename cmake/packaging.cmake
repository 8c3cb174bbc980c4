# Install rules and the Debian package.
#
# Installed layout under the prefix:
#   lib/voxtrail/voxtrail          the program, with data/ beside it as in the
#   lib/voxtrail/data/app.so       build tree: the host finds the module and the
#   lib/voxtrail/data/assets/      assets next to its own executable
#   bin/voxtrail                   a relative symlink to the program (the host's
#                                  folder is that of the executable the link
#                                  resolves to)
#   share/applications/, share/icons/hicolor/, share/metainfo/
#                                  what a desktop needs to list and show it
#   share/doc/voxtrail/            where the shipped data comes from, and its licences
#
# Nothing installed carries a run path: the program and the module need only
# system libraries.

set(VOXTRAIL_APP_ID "com.pilewright.voxtrail")
set(VOXTRAIL_HOMEPAGE "https://github.com/Pilewright/voxtrail")
set(VOXTRAIL_SCREENSHOT_URL "https://raw.githubusercontent.com/Pilewright/voxtrail/main/docs/screenshots")
set(VOXTRAIL_PROGRAM_DIR "lib/voxtrail")

install(TARGETS voxtrail RUNTIME DESTINATION "${VOXTRAIL_PROGRAM_DIR}")
install(TARGETS app LIBRARY DESTINATION "${VOXTRAIL_PROGRAM_DIR}/data")
# The icon is the desktop's, installed below under share/icons.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${VOXTRAIL_PROGRAM_DIR}/data/assets"
  PATTERN "icon" EXCLUDE)

file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/packaging")
file(CREATE_LINK "../${VOXTRAIL_PROGRAM_DIR}/voxtrail" "${CMAKE_BINARY_DIR}/packaging/voxtrail" SYMBOLIC)
install(FILES "${CMAKE_BINARY_DIR}/packaging/voxtrail" DESTINATION bin)

install(FILES "${PROJECT_SOURCE_DIR}/packaging/${VOXTRAIL_APP_ID}.desktop"
  DESTINATION share/applications)
configure_file("${PROJECT_SOURCE_DIR}/packaging/${VOXTRAIL_APP_ID}.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/packaging/${VOXTRAIL_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${VOXTRAIL_APP_ID}.metainfo.xml"
  DESTINATION share/metainfo)

foreach(size 16 24 32 48 64 128 256)
  install(FILES "${PROJECT_SOURCE_DIR}/assets/icon/voxtrail-${size}.png"
    DESTINATION "share/icons/hicolor/${size}x${size}/apps" RENAME "${VOXTRAIL_APP_ID}.png")
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/assets/icon/voxtrail.svg"
  DESTINATION share/icons/hicolor/scalable/apps RENAME "${VOXTRAIL_APP_ID}.svg")

install(DIRECTORY "${PROJECT_SOURCE_DIR}/packaging/licences/" DESTINATION share/doc/voxtrail)
install(FILES "${PROJECT_SOURCE_DIR}/assets/font/OFL.txt"
  DESTINATION share/doc/voxtrail RENAME font-iosevka-OFL.txt)

# `cpack -G DEB` in the build tree: voxtrail_<version>_<arch>.deb, its
# dependencies read from the installed binaries by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME voxtrail)
set(CPACK_PACKAGE_VENDOR Pilewright)
set(CPACK_PACKAGE_CONTACT "Pilewright")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for amateur-radio SSB contest operating")
set(CPACK_PACKAGE_DESCRIPTION
  "Voxtrail puts you at a simulated station: you call CQ and callers answer one by one or in a pile-up, or you answer stations that call CQ themselves. Callers are heard as spoken callsigns and exchanges over band noise; every contact is checked and scored by the rules of the chosen contest (CQ WPX, CQ WW, ARRL DX, IARU HF, JIDX).")
set(CPACK_PACKAGE_INSTALL_DIRECTORY voxtrail)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The module's debug information is nine tenths of its size.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VOXTRAIL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
