# A throw-away Wine prefix for the Windows build's runs, sourced by scripts/test-windows.sh and
# scripts/same-pictures.sh:
#   wine_prefix DIR    makes one in DIR/prefix, before any game starts: a first start in a fresh
#                      prefix makes it itself, slowly and inside whatever waits for the game's
#                      window. Nothing of Mono, Gecko or the desktop's menus is installed; the Wine
#                      server keeps its socket in DIR (TMPDIR), so that it goes with the prefix.
#   wine_prefix_stop   ends that prefix's Wine server, for the caller's EXIT trap; a prefix the
#                      caller came with is not this one's, and its server is left alone.
wine_prefix() {
  export TMPDIR=$1 WINEPREFIX=$1/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  DISPLAY= wineboot --init >/dev/null 2>&1
  wine_prefix_made=$WINEPREFIX
  wineserver -w
}
wine_prefix_made=
wine_prefix_stop() { [[ -z $wine_prefix_made ]] || WINEPREFIX=$wine_prefix_made wineserver -k 2>/dev/null || true; }
