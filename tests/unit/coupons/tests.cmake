pexa_add_test(NAME tst_coupons SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_coupons.cpp LABELS unit DEVSERVER)
