pexa_add_test(NAME tst_wallet SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wallet.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
