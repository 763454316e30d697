pexa_add_test(NAME tst_cart SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cart.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
pexa_add_test(NAME tst_cartcontroller SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cartcontroller.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
