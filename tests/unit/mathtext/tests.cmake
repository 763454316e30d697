pexa_add_test(NAME tst_mathtext SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mathtext.cpp LABELS unit)
