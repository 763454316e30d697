pexa_add_test(NAME tst_giftpopup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_giftpopup.cpp LIBS Qt6::Quick
    LABELS pages QUICK LANG)
