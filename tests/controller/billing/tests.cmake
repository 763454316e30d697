pexa_add_test(NAME tst_billing SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_billing.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
