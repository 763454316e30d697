pexa_add_test(NAME tst_teachercardrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_teachercardrules.cpp LABELS unit)
