#!/usr/bin/env bash
# Cross-builds the libraries the game's window layer needs (SDL2, SDL2_image with stb's JPEG and
# PNG readers, SDL2_ttf without harfbuzz, freetype) from Debian's own source packages, as static
# libraries, for another system: "cross-deps.sh mingw" for 64-bit Windows, "cross-deps.sh
# emscripten" for the browser (WebAssembly, without threads). The result goes to a
# cache folder outside the checkout, named after the source versions, this script and the
# toolchain, so a second run finds it ready; the last line printed is its install prefix.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain=${1:?usage: cross-deps.sh mingw|emscripten}
sdl=() image=()
case $toolchain in
  mingw)
    packages=(g++-mingw-w64-x86-64-posix cmake dpkg-dev)
    configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$here/mingw.cmake")
    toolfile=$here/mingw.cmake ;;
  emscripten)
    # Debian's emscripten with its system libraries prebuilt; its tools run on Debian's node
    # modules even when another node comes first on the PATH.
    packages=(emscripten cmake dpkg-dev)
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    configure=(emcmake cmake)
    toolfile=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    # The browser gives the game one thread; SDL's own would need shared memory the page lacks.
    sdl=(-DSDL_PTHREADS=OFF -DSDL_THREADS=OFF)
    # A visitor downloads all of SDL the game can reach, and SDL reaches its drivers through
    # tables: only the parts the game uses are built. The game has no sound, no joystick or other
    # device, asks for no locale and opens no link through SDL; it draws with the software renderer
    # into the canvas's 2D picture, never with WebGL.
    sdl+=(-DSDL_AUDIO=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF
          -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
          -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF)
    # Its surfaces are 32-bit, its pictures full colour, and it scales none through a blit: the
    # blitters for palettes, 16-bit pixels, run-length encoding and YUV video, and the generated
    # table for every other pair of formats, are left out.
    lean=(-DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_BLIT_N_RGB565=0 -DSDL_HAVE_BLIT_AUTO=0 -DSDL_HAVE_RLE=0
          -DSDL_HAVE_YUV=0)
    sdl+=("-DCMAKE_C_FLAGS=${lean[*]}")
    # SDL_image reads the game's JPEG and PNG pictures alone.
    image=(-DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF
           -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF
           -DSDL2IMAGE_XV=OFF) ;;
  *) echo "cross-deps.sh: unknown toolchain $toolchain" >&2; exit 2 ;;
esac
sources=(libsdl2 libsdl2-image libsdl2-ttf freetype)

"$here/deps.sh" only "${packages[@]}"
cache=${GOMOKU_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gomoku}
mkdir -p "$cache"
# Debian's sources through an apt of the cache's own, so that the system's apt never fetches
# their indexes.
sourceapt() { bash "$here/deb-src.sh" "$cache" "$@"; }
sourceapt update

versions=$(for s in "${sources[@]}"; do sourceapt source --print-uris "$s" 2>/dev/null | grep -o "'[^']*\.dsc'"; done)
# The key: the sources' versions, and this script and the toolchain file as they build (their
# comments aside).
key=$( (echo "$versions"; grep -hv '^[[:space:]]*#' "$0" "$toolfile") | sha256sum | cut -c1-16)
prefix=$cache/$toolchain-$key
# Two builds at once wait for each other rather than build into the same folder.
exec 9>"$cache/.lock-$toolchain"
flock 9
if [[ -f $prefix/.done ]]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$prefix" "$prefix.work"
mkdir -p "$prefix.work"
cd "$prefix.work"
# The libraries' own build output (and their warnings, which are not ours to mend) goes to a
# log that is shown only when a step fails.
log=$prefix.work/build.log
trap '[[ -f $prefix/.done ]] || { tail -n 60 "$log" >&2; echo "cross-deps.sh: failed, log above" >&2; }' EXIT
for s in "${sources[@]}"; do sourceapt source -qq "$s" >>"$log" 2>&1; done

build() {  # folder, then cmake options
  local src=$1; shift
  echo "building ${src%%-[0-9]*} for $toolchain" >&2
  "${configure[@]}" -S "$src" -B "$src.build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$src.build" -j"$(nproc)" >>"$log" 2>&1
  cmake --install "$src.build" >>"$log" 2>&1
}
build freetype-*/ -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2-2*/ -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF "${sdl[@]}"
build libsdl2-image-*/ -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF "${image[@]}"
# Its installed package still asks for libjpeg and libpng, which stb stands in for.
sed -i '/find_dependency(\(JPEG\|PNG\))/d' "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
build libsdl2-ttf-*/ -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
cd "$cache"
rm -rf "$prefix.work"
touch "$prefix/.done"
echo "$prefix"
