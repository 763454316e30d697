pexa_add_test(NAME tst_helppages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_helppages.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 240)
