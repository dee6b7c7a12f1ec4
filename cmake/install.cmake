# What `cmake --install` puts under the prefix, and the Debian package that
# `cpack -G DEB` makes of the same files.
include(GNUInstallDirs)

set(programs quilvar-check quilvar-shot)
if(TARGET quilvar)
  list(PREPEND programs quilvar)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quilvar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${QUILVAR_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# The sample catalogue, which quilvar shows when no other is found.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quilvar)
install(FILES ${CMAKE_SOURCE_DIR}/docs/man/quilvar.1 ${CMAKE_SOURCE_DIR}/docs/man/quilvar-check.1
              ${CMAKE_SOURCE_DIR}/docs/man/quilvar-shot.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME quilvar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quilvar")
set(CPACK_PACKAGE_CONTACT "Quilvar <directorio@quilvar.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Directório QUILVAR, the catalogue of the QUILVAR data network")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Directório QUILVAR, the catalogue of the QUILVAR data network\n"
    " A desktop program with the look of Windows 3.1 that shows the network's\n"
    " services, its online databases by theme, the foreign networks it reaches\n"
    " and a welcome text, all read from five text files. Includes a sample\n"
    " catalogue, quilvar-check to load and dump a catalogue as JSON and\n"
    " quilvar-shot to render its screens as pictures.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The libraries come from dpkg-shlibdeps; the fonts are inside the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
