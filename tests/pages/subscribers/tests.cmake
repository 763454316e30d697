pexa_add_test(NAME tst_subscriberspage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_subscriberspage.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
