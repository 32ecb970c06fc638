# What Linux and Windows share: a window the game owns and paces, and no speech.
list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/window.cpp ${CMAKE_CURRENT_LIST_DIR}/speech.cpp)
