# The .deb: the installed layout of packaging/install.cmake under /usr. dpkg-shlibdeps finds the
# libraries the programs link (SDL2, SDL2_image, SDL2_ttf, fontconfig, the C++ runtime) with the
# help of `file`. The game brings its own small Chinese font; the Noto CJK faces, found at run time
# through fontconfig, draw its texts as designed wherever they are installed, so they are
# recommended rather than required.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wuziqi)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "five in a row on a 15x15 board, against a friend or the computer")
set(CPACK_PACKAGE_DESCRIPTION "Wuziqi (gomoku), free style: two players, or one against the computer,\nor the computer against itself, with the last three games of each mode kept\nfor replay.\nAlso pbrain-gomoku and the stronger pbrain-wuziqi, computer players for gomoku\nmanagers (Gomocup protocol), and gomoku-record, which converts a game between\nmove strings, links, .psq and SGF.")
set(CPACK_PACKAGE_CONTACT "gomoku maintainers")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig")
# The menu icon lives in the hicolor theme, which a desktop normally brings along.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, hicolor-icon-theme")
include(CPack)
