# The game for Windows: everything beside the program (the game, its console tools, the
# pictures and the font), packed as a portable zip and as an installer with a Start-menu
# shortcut and an uninstaller.
set_target_properties(gomoku PROPERTIES WIN32_EXECUTABLE ON)  # a desktop program: no console
enable_language(RC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/gomoku.rc.in ${PROJECT_BINARY_DIR}/packaging/gomoku.rc @ONLY)
target_sources(gomoku PRIVATE ${PROJECT_BINARY_DIR}/packaging/gomoku.rc)

install(TARGETS gomoku gomoku-analyse gomoku-record pbrain wuziqi RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/image/ DESTINATION image FILES_MATCHING PATTERN "*.jpg")
install(FILES ${ownfont} ${ownfont_licence} DESTINATION image)

set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME gomoku)
set(CPACK_PACKAGE_VENDOR "gomoku maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "five in a row on a 15x15 board, against a friend or the computer")
set(CPACK_PACKAGE_FILE_NAME gomoku-${PROJECT_VERSION}-win64)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows-names.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_LIST_DIR}/windows-notice.txt)
set(CPACK_PACKAGE_INSTALL_DIRECTORY gomoku)
set(CPACK_PACKAGE_EXECUTABLES gomoku Gomoku)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME Gomoku)
set(CPACK_NSIS_PACKAGE_NAME Gomoku)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/image/icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/image/icon.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME gomoku.exe)
# A 64-bit installer into the 64-bit Program Files: Debian's makensis makes 32-bit ones unless
# told, and CPack splits an option given in CPACK_NSIS_EXECUTABLE, hence the small wrapper.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
configure_file(${CMAKE_CURRENT_LIST_DIR}/makensis64.in ${PROJECT_BINARY_DIR}/packaging/makensis64 @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_NSIS_EXECUTABLE ${PROJECT_BINARY_DIR}/packaging/makensis64)
# The installed game finds this file beside itself and keeps its records in the user's
# %APPDATA%\gomoku, since a user may not write under Program Files; the uninstaller leaves them.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "FileOpen $0 '$INSTDIR\\\\installed' w\nFileClose $0")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Delete '$INSTDIR\\\\installed'")
include(CPack)
