# Installation: the program, its pictures, a launcher that gives every
# player a folder of their own, the icon, the desktop entry and the manual.
include(GNUInstallDirs)

configure_file(${CMAKE_SOURCE_DIR}/packaging/glinter.in
               ${CMAKE_BINARY_DIR}/packaging/glinter @ONLY)

add_executable(make_icon tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE glinter_tiles glinter_png)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/glinter.png
  COMMAND make_icon ${CMAKE_BINARY_DIR}/packaging/glinter.png
  DEPENDS make_icon
  COMMENT "Drawing the icon")
add_custom_target(glinter_icon ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/glinter.png)

install(TARGETS glinter RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/glinter)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/glinter
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/GLINTER.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/glinter)
install(FILES ${CMAKE_BINARY_DIR}/packaging/glinter.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/glinter.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/glinter.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The installed launcher keeps the player's files in their own folder.
add_test(NAME InstallAndLaunch
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/install_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(InstallAndLaunch PROPERTIES TIMEOUT 120)
