pexa_add_test(NAME tst_homefeed SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_homefeed.cpp LABELS unit)
pexa_add_test(NAME tst_homesections SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_homesections.cpp LABELS unit)
