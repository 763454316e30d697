pexa_add_test(NAME tst_courseteacher SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_courseteacher.cpp
    LABELS controller DEVSERVER TIMEOUT 120)
