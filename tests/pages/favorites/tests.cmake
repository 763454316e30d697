pexa_add_test(NAME tst_favoritespages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_favoritespages.cpp LABELS pages DEVSERVER
    LANG TIMEOUT 240)
