find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
pexa_add_test(NAME tst_paymentpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_paymentpage.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 240)
target_compile_definitions(tst_paymentpage PRIVATE PEXA_CHECKOUT_HOST="${CMAKE_CURRENT_LIST_DIR}/CheckoutHost.qml")
