pexa_add_test(NAME tst_activeclassrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_activeclassrules.cpp LABELS unit)
