pexa_add_test(NAME tst_quizforms SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizforms.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
