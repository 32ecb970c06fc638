# Installs the game like a desktop program: a launcher on the PATH that starts the game in the
# player's own data folder, the game and its pictures beside it, a menu entry with an icon; and
# the brain, for gomoku managers, and the converter between the forms a game travels in. packaging/cpack.cmake turns the same layout into a .deb.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
  return()
endif()
# Installed, the game is called wuziqi: Debian has other games called gomoku (bsdgames puts one on
# the PATH), and ours must sit beside them.
include(GNUInstallDirs)

install(TARGETS pbrain wuziqi gomoku-record RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(GOMOKU_GAME)
  # The game reads image/ and writes txt/ in its working directory, so the real program stays
  # off the PATH and the launcher chooses that directory.
  install(TARGETS gomoku RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/wuziqi)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wuziqi.sh.in ${PROJECT_BINARY_DIR}/packaging/wuziqi @ONLY)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/wuziqi DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/image/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wuziqi/image
          FILES_MATCHING PATTERN "*.jpg")
  install(FILES ${ownfont} ${ownfont_licence} DESTINATION ${CMAKE_INSTALL_DATADIR}/wuziqi/image)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/wuziqi.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/image/icon.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME wuziqi.png)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/cpack.cmake)
