# What `cmake --install` puts in a prefix, and the Debian package CPack makes of it:
#   bin/runner, bin/leveltool           the programs (they find their assets from there)
#   bin/size-runner                     the game's launcher for menus and the shell
#   share/size-runner/assets/           scenes, templates, data records, sounds, fonts
#   share/applications/, share/icons/   the desktop entry and its icon
include(GNUInstallDirs)

foreach(program runner leveltool)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/size-runner/assets)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/size-runner DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/size-runner.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/size-runner.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME size-runner)
set(CPACK_PACKAGE_VENDOR "Size Runner team")
set(CPACK_PACKAGE_CONTACT "Size Runner team <team@size-runner.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A 3D runner where the one control sets the character's size")
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the programs link, found by dpkg-shlibdeps; the GL driver and the
# fonts are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libgl1-mesa-dri")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
