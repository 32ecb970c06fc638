# The game's own Chinese font, the last resort of every system's font lookup: Noto Sans CJK cut
# down to the characters the screens can draw, made beside the built program (image/, where the
# game looks after its working folder) with its licence.
find_program(DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)  # the one with fontTools
set(noto /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
file(GLOB screen_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/screens/*.cpp ${PROJECT_SOURCE_DIR}/screens/*.h)
# The reasons a game handed in is refused, which the screens show in a message box.
list(APPEND screen_sources ${PROJECT_SOURCE_DIR}/core/forms.cpp)
set(ownfont ${PROJECT_BINARY_DIR}/image/gomoku-cjk.otf)
set(ownfont_licence ${PROJECT_BINARY_DIR}/image/gomoku-cjk-OFL.txt)
add_custom_command(
  OUTPUT ${ownfont} ${ownfont_licence}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/image
  COMMAND ${DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/subsetfont.py ${noto} /usr/share/doc/fonts-noto-cjk/copyright
          ${ownfont} ${ownfont_licence} ${screen_sources}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/subsetfont.py ${noto} ${screen_sources}
  COMMENT "Making the game's own Chinese font")
add_custom_target(ownfont ALL DEPENDS ${ownfont} ${ownfont_licence})
