pexa_add_test(NAME tst_drawerrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_drawerrules.cpp LABELS unit)
