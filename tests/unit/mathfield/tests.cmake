pexa_add_test(NAME tst_mathfield SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mathfield.cpp LABELS unit)
