pexa_add_test(NAME tst_home SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_home.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
