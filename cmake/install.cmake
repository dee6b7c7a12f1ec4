# What `cmake --install` puts under the prefix, and the Debian package that
# `cpack -G DEB` makes of the same files.
include(GNUInstallDirs)

set(programs quilvar-check quilvar-shot)
if(TARGET quilvar)
  list(PREPEND programs quilvar)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped (cmake --install --strip, cpack), the programs also lose the
# sections that nothing reads at run time, as Debian's packages do.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  foreach(program ${programs})
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()")
# Everything the install takes, which scripts/run.sh builds.
add_custom_target(shipped)
add_dependencies(shipped ${programs} quilvar_icons quilvar_compressed)
install(CODE "set(QUILVAR_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/packaging/quilvar.desktop.in\")
  set(QUILVAR_DESKTOP_ENTRY \"${CMAKE_BINARY_DIR}/packaging/desktop/quilvar.desktop\")
  set(QUILVAR_DESKTOP_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(QUILVAR_DESKTOP_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/desktop_entry.cmake)
install(DIRECTORY ${QUILVAR_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# The sample catalogue, which quilvar shows when no other is found. It has a
# folder of its own: share/quilvar itself is where a user keeps a catalogue
# (~/.local/share/quilvar), which an install into ~/.local must never touch.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quilvar/sample)
install(FILES ${QUILVAR_COMPRESSED_DIR}/quilvar.1.gz ${QUILVAR_COMPRESSED_DIR}/quilvar-check.1.gz
              ${QUILVAR_COMPRESSED_DIR}/quilvar-shot.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/example.quilvar.directorio.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${QUILVAR_COMPRESSED_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What only the Debian package holds: cmake --install leaves it out.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME quilvar COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME quilvar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quilvar")
set(CPACK_PACKAGE_CONTACT "Quilvar <directorio@quilvar.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue browser of the QUILVAR data network")
# One string: CPack puts the summary line before it, and a list of several
# strings would be joined with semicolons.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A desktop program with the look of Windows 3.1 that shows the network's
services, its online databases by theme, the foreign networks it reaches
and a welcome text, all read from five text files. It comes with a sample
catalogue, with quilvar-check, which loads a catalogue and lists its
problems or dumps it as JSON, and with quilvar-shot, which renders its
screens as pictures.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quilvar.example/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first packaging of this version; the package's changelog names it.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The same modes whatever the umask of the one who packages.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
# The libraries come from dpkg-shlibdeps; the fonts are inside the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};quilvar;Unspecified;/;${CMAKE_BINARY_DIR};quilvar;debian;/")
include(CPack)
