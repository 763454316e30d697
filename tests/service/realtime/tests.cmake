pexa_add_test(NAME tst_realtimedatabase SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_realtimedatabase.cpp
    LABELS service DEVSERVER TIMEOUT 240)
