pexa_add_test(NAME tst_cartpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cartpage.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 240)
