pexa_add_test(NAME tst_subscribersrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_subscribersrules.cpp LABELS unit)
