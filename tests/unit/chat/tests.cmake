pexa_add_test(NAME tst_chatrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chatrules.cpp LABELS unit)
