pexa_add_test(NAME tst_coursepagerules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_coursepagerules.cpp LABELS unit)
