pexa_add_test(NAME tst_storage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_storage.cpp LABELS unit)
