# The web page: the program as quilvar.js and quilvar.wasm beside index.html,
# page.js and a copy of the sample catalogue (catalogo/), all in
# QUILVAR_WEB_OUTPUT, a folder any static web server can serve.
set(QUILVAR_WEB_OUTPUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the web page is assembled")

add_executable(quilvar ${CMAKE_CURRENT_SOURCE_DIR}/entry/web.cpp)
target_link_libraries(quilvar PRIVATE app platform_web)
set_target_properties(quilvar PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUILVAR_WEB_OUTPUT} SUFFIX .js)
target_link_options(quilvar PRIVATE
  # The message loops wait inside the program's own calls: Asyncify unwinds
  # and rewinds the stack around each wait, so that nested modal loops work
  # unchanged while the browser runs.
  -sASYNCIFY -sASYNCIFY_IMPORTS=['quilvar_host_wait'] -sASYNCIFY_STACK_SIZE=65536
  # A name below 0x10000 is a resource number (MAKEINTRESOURCE): no data of
  # the program may lie there.
  -sGLOBAL_BASE=65536
  -sMODULARIZE -sEXPORT_NAME=createQuilvar -sENVIRONMENT=web
  -sEXIT_RUNTIME -sALLOW_MEMORY_GROWTH
  -sFORCE_FILESYSTEM -sEXPORTED_RUNTIME_METHODS=['FS']
  # The sample catalogue is built in; the page gives any other one.
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/data@/amostra")
set_property(TARGET quilvar APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/data/serv.txt ${CMAKE_SOURCE_DIR}/data/ltbds.txt ${CMAKE_SOURCE_DIR}/data/lstbds.txt
  ${CMAKE_SOURCE_DIR}/data/Lig_Int.txt ${CMAKE_SOURCE_DIR}/data/Inicio.txt)

set(page_sources ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js)
add_custom_command(
  OUTPUT ${QUILVAR_WEB_OUTPUT}/index.html ${QUILVAR_WEB_OUTPUT}/page.js
  COMMAND ${CMAKE_COMMAND} -E copy ${page_sources} ${QUILVAR_WEB_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${QUILVAR_WEB_OUTPUT}/catalogo
  DEPENDS ${page_sources}
  COMMENT "Copying the web page"
  VERBATIM)
add_custom_target(page ALL DEPENDS ${QUILVAR_WEB_OUTPUT}/index.html ${QUILVAR_WEB_OUTPUT}/page.js)
