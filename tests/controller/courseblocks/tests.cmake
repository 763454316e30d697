pexa_add_test(NAME tst_courseblocks SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_courseblocks.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
