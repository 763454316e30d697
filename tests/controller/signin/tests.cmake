pexa_add_test(NAME tst_signin SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signin.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
