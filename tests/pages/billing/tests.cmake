pexa_add_test(NAME tst_billingpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_billingpages.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
