pexa_add_test(NAME tst_cartrows SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cartrows.cpp LABELS unit LANG)
