pexa_add_test(NAME tst_search SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
