# Installation: the program, its pictures, a launcher that gives every
# player a folder of their own, the icons, the desktop entry, the AppStream
# metadata and the manual; and the Debian package of all of it
# (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

configure_file(${CMAKE_SOURCE_DIR}/packaging/glinter.in
               ${CMAKE_BINARY_DIR}/packaging/glinter @ONLY)

set(GLINTER_ICON_SIZES 48 64 128 256)
set(GLINTER_ICONS)
foreach(size ${GLINTER_ICON_SIZES})
  list(APPEND GLINTER_ICONS ${CMAKE_BINARY_DIR}/packaging/glinter-${size}.png)
endforeach()
add_executable(make_icon tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE glinter_tiles glinter_window glinter_png)
add_custom_command(
  OUTPUT ${GLINTER_ICONS}
  COMMAND make_icon ${CMAKE_BINARY_DIR}/packaging ${GLINTER_ICON_SIZES}
  DEPENDS make_icon
  COMMENT "Drawing the icons")
add_custom_target(glinter_icon ALL DEPENDS ${GLINTER_ICONS})

# Manual pages are installed compressed, as Debian keeps them.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/glinter.6.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/glinter.6
          > ${CMAKE_BINARY_DIR}/packaging/glinter.6.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/glinter.6
  COMMENT "Compressing the manual page")
add_custom_target(glinter_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/glinter.6.gz)

install(TARGETS glinter RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/glinter)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/glinter
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/GLINTER.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/glinter)
foreach(size ${GLINTER_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/packaging/glinter-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME glinter.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/glinter.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/glinter.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.glinter.glinter.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/glinter.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# ---- the Debian package ------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glinter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Glinter developers <glinter@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-sequence memory game")
set(CPACK_PACKAGE_DESCRIPTION
    "A colour-sequence memory game from the MS-DOS era, as a faithful port:\n\
the same 320x200 screens, timing, PC-speaker tones and FM voice, in a\n\
window with emulated sound.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (SDL2, AdPlug, zlib, the C++ runtime),
# as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# No debugging symbols in the package.
set(CPACK_STRIP_FILES ON)
include(CPack)

# The installed launcher: files from the folder the command was typed in,
# replays away from the player's own folder.
add_test(NAME InstallAndLaunch
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/install_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(InstallAndLaunch PROPERTIES TIMEOUT 120 LABELS slow)
# The Debian package: its contents, its dependencies, and an install into
# a scratch dpkg database that checks them against this machine's.
add_test(NAME DebianPackage
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/deb_package_test.sh
                 ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(DebianPackage PROPERTIES TIMEOUT 300 LABELS slow
                     RESOURCE_LOCK glinter_cpack)
# The package on a fresh Debian 12 made by debootstrap (root, network;
# only with GLINTER_DEB_CHROOT=1 in the environment).
add_test(NAME DebianPackageOnFreshSystem
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/deb_chroot_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(DebianPackageOnFreshSystem PROPERTIES TIMEOUT 600
                     SKIP_RETURN_CODE 77 LABELS slow
                     RESOURCE_LOCK glinter_cpack)
