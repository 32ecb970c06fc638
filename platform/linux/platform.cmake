# The layer on Linux: X11 (or Wayland) through SDL2, fonts through fontconfig.
list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/system.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/../desktop/platform.cmake)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf fontconfig x11)
add_library(systemlibs INTERFACE)
target_link_libraries(systemlibs INTERFACE PkgConfig::SDL)
