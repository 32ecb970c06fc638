# The layer on Windows, over the SDL2 family cross-built by scripts/cross-deps.sh mingw.
list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/system.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/../desktop/platform.cmake)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
add_library(systemlibs INTERFACE)
target_link_libraries(systemlibs INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static)
target_link_libraries(systemlibs INTERFACE ole32 shell32)
