pexa_add_test(NAME tst_elementcards SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_elementcards.cpp LABELS unit)
