pexa_add_test(NAME tst_quizauthorrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizauthorrules.cpp LABELS unit)
