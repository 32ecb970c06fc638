# The game as a web page in the folder GOMOKU_WEB_SITE: gomoku.js and gomoku.wasm beside our own
# index.html, with the pictures and the game's own font (packaging/font.cmake) packed in
# gomoku.data, and the font's licence.
set(GOMOKU_WEB_SITE ${PROJECT_BINARY_DIR}/site CACHE PATH "Where the page is put together")

# Each file as "--preload-file from@to" (an @ of the name written @@); SHELL: keeps the repeated
# option from being merged.
set(data)
set(packed ${ownfont})
foreach(picture 0 1 2 3 0@4x 1@4x 2@4x)
  string(REPLACE @ @@ written ${picture})
  list(APPEND data "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/image/${written}.jpg@/image/${written}.jpg")
  list(APPEND packed ${PROJECT_SOURCE_DIR}/image/${picture}.jpg)
endforeach()
list(APPEND data "SHELL:--preload-file ${ownfont}@/image/gomoku-cjk.otf")
add_dependencies(gomoku ownfont)
# A visitor downloads the page before the title shows: the link itself optimizes for size too
# (Binaryen's wasm-opt on the wasm, the JavaScript minified), whatever the build type, with
# emscripten's small allocator: the game allocates little, and seldom.
set(page -Oz -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME -sENVIRONMENT=web "-sEXPORTED_RUNTIME_METHODS=['FS']")
# The game's loops block: every frame yields to the page through Asyncify, whose bookkeeping is
# kept to the functions on the way from main down to a wait, listed in asyncify.txt by the names
# the linker gives them. asyncify-advice links the game once more with Asyncify's own list of
# the functions that reach a wait through direct calls (the title's buttons open their screens
# through pointers, but every screen waits in its own loop too); scripts/test-web.sh fails when
# that list names a function asyncify.txt lacks.
target_link_options(gomoku PRIVATE -sASYNCIFY -sASYNCIFY_ONLY=@${CMAKE_CURRENT_LIST_DIR}/asyncify.txt ${page} ${data})
set_property(TARGET gomoku APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/asyncify.txt)
add_executable(asyncify-advice EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/main.cpp)
target_link_libraries(asyncify-advice PRIVATE screens)
target_link_options(asyncify-advice PRIVATE -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT -sASYNCIFY_ADVISE ${page})
# gomoku.data is written by the link: a picture or the font changed links the page anew.
set_property(TARGET gomoku APPEND PROPERTY LINK_DEPENDS ${packed})
set_target_properties(gomoku PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GOMOKU_WEB_SITE})
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${GOMOKU_WEB_SITE}/index.html COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/page.js ${GOMOKU_WEB_SITE}/page.js COPYONLY)
add_custom_command(TARGET gomoku POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy ${ownfont_licence} ${GOMOKU_WEB_SITE}/)

# The engine's levels: a program of their own, engine.js and engine.wasm, which the page runs in a
# Web Worker once a level above 入门 is in play (engine.js of the layer's). A search is the hottest
# loop there is: it is built for speed, not size, as none of it is in the first download.
add_executable(pageengine ${PROJECT_SOURCE_DIR}/tools/pageengine.cpp)
target_link_libraries(pageengine PRIVATE engine)
target_link_options(pageengine PRIVATE -O3 -sENVIRONMENT=worker -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH --no-entry
                    "-sEXPORTED_FUNCTIONS=['_engineBoard','_engineMove']"
                    "SHELL:--post-js ${CMAKE_CURRENT_LIST_DIR}/engineworker.js")
set_property(TARGET pageengine APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/engineworker.js)
set_target_properties(pageengine PROPERTIES OUTPUT_NAME engine RUNTIME_OUTPUT_DIRECTORY ${GOMOKU_WEB_SITE})

# What makes the page installable on a phone's home screen and playable offline: the manifest,
# its icons (drawn by tools/pictures.cpp; the tab's own small one too), and a service worker named
# for the contents of the files it keeps, written once the rest of the page is in place, with the
# compressed copies of the page's files.
set(installed ${CMAKE_CURRENT_LIST_DIR}/gomoku.webmanifest ${PROJECT_SOURCE_DIR}/image/icon-32.png
              ${PROJECT_SOURCE_DIR}/image/icon-192.png ${PROJECT_SOURCE_DIR}/image/icon-512.png
              ${PROJECT_SOURCE_DIR}/image/icon-maskable.png)
foreach(file IN LISTS installed)
  configure_file(${file} ${GOMOKU_WEB_SITE}/ COPYONLY)
endforeach()
add_custom_command(OUTPUT ${GOMOKU_WEB_SITE}/sw.js
                   COMMAND ${CMAKE_COMMAND} -DSITE=${GOMOKU_WEB_SITE} -P ${CMAKE_CURRENT_LIST_DIR}/offline.cmake
                   DEPENDS gomoku pageengine ${CMAKE_CURRENT_LIST_DIR}/sw.js ${CMAKE_CURRENT_LIST_DIR}/offline.cmake
                           ${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_CURRENT_LIST_DIR}/page.js ${installed}
                   COMMENT "The service worker for the page's files, and their compressed copies")
add_custom_target(site ALL DEPENDS ${GOMOKU_WEB_SITE}/sw.js)
