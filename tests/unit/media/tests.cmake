pexa_add_test(NAME tst_mediarules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mediarules.cpp LABELS unit)
pexa_add_test(NAME tst_videopoll SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_videopoll.cpp LABELS unit)
