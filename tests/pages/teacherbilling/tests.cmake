pexa_add_test(NAME tst_teacherbillingpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_teacherbillingpages.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 300)
