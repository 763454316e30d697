pexa_add_test(NAME tst_registry SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_registry.cpp LABELS unit)
