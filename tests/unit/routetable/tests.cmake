pexa_add_test(NAME tst_routetable SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_routetable.cpp LABELS unit)
