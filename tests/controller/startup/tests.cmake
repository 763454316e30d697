pexa_add_test(NAME tst_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startup.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
