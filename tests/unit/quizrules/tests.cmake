pexa_add_test(NAME tst_quizrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizrules.cpp LABELS unit)
