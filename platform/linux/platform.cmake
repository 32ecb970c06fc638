# The layer on Linux: X11 (or Wayland) through SDL2, fonts through fontconfig, speech through
# speech-dispatcher, with the session bus asked whether a screen reader is on.
list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/system.cpp ${CMAKE_CURRENT_LIST_DIR}/speech.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/../desktop/platform.cmake)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf fontconfig x11)
# libspeechd and libdbus are loaded when first needed, so that the game plays silent where they
# are missing: their headers only, nothing linked.
pkg_check_modules(DBUS REQUIRED dbus-1)
find_path(SPEECHD_INCLUDE speech-dispatcher/libspeechd.h REQUIRED)
add_library(systemlibs INTERFACE)
target_include_directories(systemlibs INTERFACE ${DBUS_INCLUDE_DIRS} ${SPEECHD_INCLUDE})
target_link_libraries(systemlibs INTERFACE PkgConfig::SDL Threads::Threads ${CMAKE_DL_LIBS})
