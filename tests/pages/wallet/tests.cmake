pexa_add_test(NAME tst_giftpopup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_giftpopup.cpp LIBS Qt6::Quick
    LABELS pages LANG)
pexa_add_test(NAME tst_walletpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_walletpages.cpp LIBS Qt6::Quick
    LABELS pages DEVSERVER LANG TIMEOUT 240)
