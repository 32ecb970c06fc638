# What Linux and Windows share: a window the game owns and paces, no speech, and one copy of the
# game to a records folder.
list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/window.cpp ${CMAKE_CURRENT_LIST_DIR}/speech.cpp
     ${CMAKE_CURRENT_LIST_DIR}/keeper.cpp)
