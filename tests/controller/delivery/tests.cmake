pexa_add_test(NAME tst_delivery SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_delivery.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
