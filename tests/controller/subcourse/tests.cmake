pexa_add_test(NAME tst_subcoursechanges SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_subcoursechanges.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
