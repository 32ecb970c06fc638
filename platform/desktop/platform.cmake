# What Linux and Windows share: a window the game owns and paces, message boxes the game draws
# itself, and no speech.
list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/window.cpp ${CMAKE_CURRENT_LIST_DIR}/notice.cpp
     ${CMAKE_CURRENT_LIST_DIR}/speech.cpp)
