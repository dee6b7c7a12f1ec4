# The web page: the program as quilvar.js and quilvar.wasm beside index.html,
# its scripts and style sheet, the program's icon, a copy of the sample
# catalogue (catalogo/) and the licences (licencas/), all in QUILVAR_WEB_OUTPUT, a folder any static web
# server can serve. quilvar-embutido.js carries the program once more, for the
# page opened from a file, where nothing can be fetched; each file a server
# sends is there precompressed as well (.gz, and .br where brotli is found).
set(QUILVAR_WEB_OUTPUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the web page is assembled")

add_executable(quilvar ${CMAKE_CURRENT_SOURCE_DIR}/entry/web.cpp)
target_link_libraries(quilvar PRIVATE app platform_web)
set_target_properties(quilvar PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUILVAR_WEB_OUTPUT} SUFFIX .js)
# The link writes quilvar.wasm beside quilvar.js: named as its by-product so
# that the steps reading it (the precompressed copies) know where it comes from.
add_custom_command(TARGET quilvar POST_BUILD COMMAND ${CMAKE_COMMAND} -E true
                   BYPRODUCTS ${QUILVAR_WEB_OUTPUT}/quilvar.wasm)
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

set(page_names index.html page.js carga.js lugar.js mirror.js pagina.css)
set(page_sources)
set(page_outputs)
foreach(name ${page_names})
  list(APPEND page_sources ${CMAKE_CURRENT_SOURCE_DIR}/web/${name})
  list(APPEND page_outputs ${QUILVAR_WEB_OUTPUT}/${name})
endforeach()
# The desktop build's 32-pixel menu icon is the page's.
set(page_icon ${QUILVAR_HOST_TOOLS}/packaging/hicolor/32x32/apps/quilvar.png)
add_custom_command(
  OUTPUT ${page_outputs} ${QUILVAR_WEB_OUTPUT}/icone.png
  COMMAND ${CMAKE_COMMAND} -E copy ${page_sources} ${QUILVAR_WEB_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${page_icon} ${QUILVAR_WEB_OUTPUT}/icone.png
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${QUILVAR_WEB_OUTPUT}/catalogo
  DEPENDS ${page_sources} ${page_icon}
  COMMENT "Copying the web page"
  VERBATIM)

# The licences of what the page holds, which it links to: the program's (its
# lettering's too: the face is the program's own), and those of emscripten's
# runtime and libraries that quilvar.js and quilvar.wasm carry (Debian's list
# of them all, with their texts).
set(QUILVAR_EMSCRIPTEN_LICENCES /usr/share/doc/emscripten/copyright CACHE FILEPATH
    "The licences of emscripten and of the libraries it links into a program")
set(licences ${QUILVAR_WEB_OUTPUT}/licencas/programa.txt ${QUILVAR_WEB_OUTPUT}/licencas/emscripten.txt)
add_custom_command(
  OUTPUT ${licences}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILVAR_WEB_OUTPUT}/licencas
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${QUILVAR_WEB_OUTPUT}/licencas/programa.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${QUILVAR_EMSCRIPTEN_LICENCES} ${QUILVAR_WEB_OUTPUT}/licencas/emscripten.txt
  DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE ${QUILVAR_EMSCRIPTEN_LICENCES}
  COMMENT "Copying the licences of the web page"
  VERBATIM)

set(embedded ${QUILVAR_WEB_OUTPUT}/quilvar-embutido.js)
add_custom_command(
  OUTPUT ${embedded}
  COMMAND sh -c "{ printf 'window.quilvarPrograma = \"'; base64 -w0 \"$0\"; printf '\";\\n'; } >\"$1\""
          ${QUILVAR_WEB_OUTPUT}/quilvar.wasm ${embedded}
  DEPENDS quilvar
  COMMENT "Embedding the program for the page opened from a file"
  VERBATIM)

find_program(BROTLI brotli)
set(compressed)
foreach(path ${page_outputs} ${QUILVAR_WEB_OUTPUT}/quilvar.js ${QUILVAR_WEB_OUTPUT}/quilvar.wasm)
  set(commands COMMAND sh -c "gzip -9nc \"$0\" >\"$0.gz\"" ${path})
  set(outputs ${path}.gz)
  if(BROTLI)
    list(APPEND commands COMMAND ${BROTLI} -q 11 -f -o ${path}.br ${path})
    list(APPEND outputs ${path}.br)
  endif()
  add_custom_command(OUTPUT ${outputs} ${commands} DEPENDS ${path} quilvar VERBATIM)
  list(APPEND compressed ${outputs})
endforeach()
add_custom_target(page ALL DEPENDS ${page_outputs} ${QUILVAR_WEB_OUTPUT}/icone.png ${embedded} ${compressed}
                              ${licences})
