pexa_add_test(NAME tst_quizattempt SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizattempt.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
