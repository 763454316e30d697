pexa_add_test(NAME tst_pricebarpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pricebarpage.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 240)
target_compile_definitions(tst_pricebarpage PRIVATE PEXA_PRICEBAR_HOST="${CMAKE_CURRENT_LIST_DIR}/PriceBarHost.qml")
