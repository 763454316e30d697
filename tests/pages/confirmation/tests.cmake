pexa_add_test(NAME tst_confirmationpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_confirmationpage.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
