pexa_add_test(NAME tst_quizauthor SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizauthor.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
