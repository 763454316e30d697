pexa_add_test(NAME tst_paymentrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_paymentrules.cpp LABELS unit)
