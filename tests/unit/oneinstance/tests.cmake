pexa_add_test(NAME tst_oneinstance SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_oneinstance.cpp LABELS unit)
