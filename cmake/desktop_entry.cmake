# Run by cmake --install and cpack: writes the desktop entry for the prefix
# installed into, then installs it. Under /usr and /usr/local, whose bin is on
# every PATH, the entry runs quilvar by its name; under any other prefix
# (~/.local, whose bin few PATHs hold) by its full path, quoted as the Exec
# key asks when it holds a space or another character the key reserves.
# QUILVAR_DESKTOP_TEMPLATE, QUILVAR_DESKTOP_ENTRY (where it is written),
# QUILVAR_DESKTOP_BINDIR and QUILVAR_DESKTOP_DIR (relative to the prefix) are
# set before it.
set(exec quilvar)
if(NOT CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
  set(exec "${CMAKE_INSTALL_PREFIX}/${QUILVAR_DESKTOP_BINDIR}/quilvar")
  if(exec MATCHES "[^-A-Za-z0-9/._+]")
    string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
    # The value's own escape: each backslash is written twice.
    string(REPLACE "\\" "\\\\" exec "${exec}")
  endif()
  string(REPLACE "%" "%%" exec "${exec}")
endif()
configure_file("${QUILVAR_DESKTOP_TEMPLATE}" "${QUILVAR_DESKTOP_ENTRY}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${QUILVAR_DESKTOP_DIR}" TYPE FILE FILES "${QUILVAR_DESKTOP_ENTRY}")
