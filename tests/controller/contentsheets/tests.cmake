pexa_add_test(NAME tst_contentsheets SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_contentsheets.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
