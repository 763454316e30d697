pexa_add_test(NAME tst_chartrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chartrules.cpp LABELS unit)
