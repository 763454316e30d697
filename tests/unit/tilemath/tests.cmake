pexa_add_test(NAME tst_tilemath SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tilemath.cpp LABELS unit)
