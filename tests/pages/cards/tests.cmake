pexa_add_test(NAME tst_cardspages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cardspages.cpp LABELS pages DEVSERVER
    LANG TIMEOUT 240)
