pexa_add_test(NAME tst_profileteacher SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_profileteacher.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
