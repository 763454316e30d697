pexa_add_test(NAME tst_seeallteacher SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_seeallteacher.cpp
    LABELS controller DEVSERVER TIMEOUT 120)
