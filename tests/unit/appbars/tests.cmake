pexa_add_test(NAME tst_appbarrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_appbarrules.cpp LABELS unit)
