pexa_add_test(NAME tst_homesectionpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_homesectionpages.cpp LABELS pages
    DEVSERVER LANG TIMEOUT 240)
