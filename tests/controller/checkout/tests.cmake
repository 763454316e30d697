pexa_add_test(NAME tst_checkout SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_checkout.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
