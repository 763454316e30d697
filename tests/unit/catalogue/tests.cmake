pexa_add_test(NAME tst_catalogue_unit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_catalogue_unit.cpp LABELS unit)
