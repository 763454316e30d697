pexa_add_test(NAME tst_couponpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_couponpages.cpp LIBS Qt6::Quick
    LABELS pages DEVSERVER LANG TIMEOUT 240)
