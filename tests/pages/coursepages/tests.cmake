pexa_add_test(NAME tst_coursepagesui SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_coursepagesui.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 300)
