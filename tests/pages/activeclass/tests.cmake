pexa_add_test(NAME tst_activeclasspage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_activeclasspage.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
