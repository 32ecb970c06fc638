# The layer in a browser, over the SDL2 family cross-built by scripts/cross-deps.sh emscripten.
list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/datafolder.cpp ${CMAKE_CURRENT_LIST_DIR}/keeper.cpp
     ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp ${CMAKE_CURRENT_LIST_DIR}/freetype.cpp ${CMAKE_CURRENT_LIST_DIR}/renderer.cpp
     ${CMAKE_CURRENT_LIST_DIR}/speech.cpp ${CMAKE_CURRENT_LIST_DIR}/window.cpp)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(Freetype REQUIRED)  # freetype.cpp starts it with the game's font's modules alone
add_library(systemlibs INTERFACE)
target_link_libraries(systemlibs INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static Freetype::Freetype)
# The layer's JavaScript, in files of its own; the two functions that wait for the page go
# through Asyncify.
foreach(library store keeper share speech window)
  target_link_options(systemlibs INTERFACE "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/${library}.js")
  set_property(TARGET systemlibs APPEND PROPERTY INTERFACE_LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${library}.js)
endforeach()
target_link_options(systemlibs INTERFACE "-sASYNCIFY_IMPORTS=['takeRecords','nextInput']")
