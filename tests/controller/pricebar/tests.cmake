pexa_add_test(NAME tst_pricebar SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pricebar.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
