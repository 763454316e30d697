pexa_add_test(NAME tst_notescardrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_notescardrules.cpp LABELS unit)
