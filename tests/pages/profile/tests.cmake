pexa_add_test(NAME tst_profilepages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_profilepages.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 240)
