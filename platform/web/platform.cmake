# The layer in a browser, over the SDL2 family cross-built by scripts/cross-deps.sh emscripten.
# system.cpp is its side of the seam; freetype.cpp and renderer.cpp replace parts of FreeType and
# SDL at the link.
list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/system.cpp ${CMAKE_CURRENT_LIST_DIR}/freetype.cpp
     ${CMAKE_CURRENT_LIST_DIR}/renderer.cpp)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(Freetype REQUIRED)  # freetype.cpp starts it with the game's font's modules alone
add_library(systemlibs INTERFACE)
target_link_libraries(systemlibs INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static Freetype::Freetype)
# The layer's JavaScript, in files of its own; the two functions that wait for the page go
# through Asyncify.
foreach(library store keeper share speech window engine)
  target_link_options(systemlibs INTERFACE "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/${library}.js")
  set_property(TARGET systemlibs APPEND PROPERTY INTERFACE_LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${library}.js)
endforeach()
target_link_options(systemlibs INTERFACE "-sASYNCIFY_IMPORTS=['takeRecords','nextInput']")
