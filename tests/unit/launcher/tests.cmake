pexa_add_test(NAME tst_launcher SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_launcher.cpp LABELS unit)
