pexa_add_test(NAME tst_detached SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_detached.cpp LABELS unit)
