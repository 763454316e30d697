pexa_add_test(NAME tst_constans SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_constans.cpp LABELS unit)
pexa_add_test(NAME tst_dynamiclinks SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dynamiclinks.cpp LABELS unit)
