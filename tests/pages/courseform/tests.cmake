pexa_add_test(NAME tst_courseformpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_courseformpage.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
