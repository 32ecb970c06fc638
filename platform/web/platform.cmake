# The layer in a browser, over the SDL2 family cross-built by scripts/cross-deps.sh emscripten.
list(APPEND sources datafolder_web.cpp keeper_web.cpp fonts_web.cpp freetype_web.cpp speech_web.cpp window_web.cpp)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(Freetype REQUIRED)  # freetype_web.cpp starts it with the game's font's modules alone
add_library(sdl INTERFACE)
target_link_libraries(sdl INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static Freetype::Freetype)
