pexa_add_test(NAME tst_confirmation SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_confirmation.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
