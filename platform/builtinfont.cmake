# Writes the game's own font into a C++ source as bytes: cmake -DFONT=file.otf -DOUT=file.cpp -P
# builtinfont.cmake. Without FONT the program holds none (the page brings its font in its own
# download).
if(FONT)
  file(READ ${FONT} hex HEX)
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
  set(size "sizeof builtinFont")
else()
  set(bytes "0")
  set(size "0")
endif()
file(WRITE ${OUT} "// The game's own font, made from image/gomoku-cjk.otf by platform/builtinfont.cmake.\n"
                  "#include <cstddef>\n"
                  "extern const unsigned char builtinFont[] = {${bytes}};\n"
                  "extern const std::size_t builtinFontSize = ${size};\n")
