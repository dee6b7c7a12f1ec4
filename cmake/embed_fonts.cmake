# cmake -DOUTPUT=file.cpp -DFONT_DIR=dir -DFONTS="a.fnt;b.fnt" -P embed_fonts.cmake
# Writes the platform's table of font resources (platform/gdi/font_resources.h)
# with the bytes of each file.
set(body "// Written by cmake/embed_fonts.cmake from ${FONT_DIR}.\n")
string(APPEND body "#include \"platform/gdi/font_resources.h\"\n\nnamespace platform {\nnamespace {\n\n")
set(table "")
set(index 0)
foreach(font IN LISTS FONTS)
  file(READ "${FONT_DIR}/${font}" hex HEX)
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
  string(APPEND body "const uint8_t kFont${index}[] = {\n    ${bytes}\n};\n\n")
  string(APPEND table "    {\"${font}\", kFont${index}, sizeof kFont${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "const FontResource kFonts[] = {\n${table}};\n\n}  // namespace\n\n")
string(APPEND body "std::span<const FontResource> FontResources()\n{\n    return kFonts;\n}\n\n}  // namespace platform\n")
# Rewritten only when it changes, so that an unchanged font set compiles nothing.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${body}" @ONLY)
