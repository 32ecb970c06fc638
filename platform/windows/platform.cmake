# The layer on Windows, over the SDL2 family cross-built by scripts/cross-deps.sh mingw; speech
# through UI Automation (found at run time) and SAPI.
list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/system.cpp ${CMAKE_CURRENT_LIST_DIR}/speech.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/../desktop/platform.cmake)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
add_library(systemlibs INTERFACE)
target_link_libraries(systemlibs INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static)
target_link_libraries(systemlibs INTERFACE ole32 oleaut32 shell32)
