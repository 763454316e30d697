pexa_add_test(NAME tst_courseformrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_courseformrules.cpp LABELS unit)
