pexa_add_test(NAME tst_cardrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cardrules.cpp LABELS unit)
