pexa_add_test(NAME tst_codeboxes SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_codeboxes.cpp LABELS unit)
