pexa_add_test(NAME tst_uploadqueue SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_uploadqueue.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
