pexa_add_test(NAME tst_attachsheet SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_attachsheet.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
