pexa_add_test(NAME tst_refusedloads SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_refusedloads.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
