pexa_add_test(NAME tst_watchtracker SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_watchtracker.cpp LABELS unit)
