# The game as a web page in the folder GOMOKU_WEB_SITE: gomoku.js and gomoku.wasm beside our own
# index.html, with the pictures and the game's own font (packaging/font.cmake) packed in
# gomoku.data, and the font's licence.
set(GOMOKU_WEB_SITE ${PROJECT_BINARY_DIR}/site CACHE PATH "Where the page is put together")

# Each file as "--preload-file from@to"; SHELL: keeps the repeated option from being merged.
set(data)
foreach(picture 0 1 2 3)
  list(APPEND data "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/image/${picture}.jpg@/image/${picture}.jpg")
endforeach()
list(APPEND data "SHELL:--preload-file ${ownfont}@/image/gomoku-cjk.otf")
add_dependencies(gomoku ownfont)
# The game's loops block: every frame yields to the page through Asyncify, whose bookkeeping is
# kept to the direct calls down to the frame's wait. The title's buttons open their screens
# through pointers, from the title's loop, which the optimizer folds into main: main is named
# to be kept whole.
target_link_options(gomoku PRIVATE -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT "-sASYNCIFY_ADD=['main']"
                    -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME -sENVIRONMENT=web -lidbfs.js
                    "-sEXPORTED_RUNTIME_METHODS=['FS']" ${data})
set_property(TARGET gomoku APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/image/3.jpg ${ownfont})
set_target_properties(gomoku PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GOMOKU_WEB_SITE})
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${GOMOKU_WEB_SITE}/index.html COPYONLY)
add_custom_command(TARGET gomoku POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy ${ownfont_licence} ${GOMOKU_WEB_SITE}/)
