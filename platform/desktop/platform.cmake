# What Linux and Windows share: a window the game owns and paces, message boxes the game draws
# itself, and records that are on the disk once written.
list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/desktop.cpp)
