pexa_add_test(NAME tst_courserows SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_courserows.cpp LABELS unit)
