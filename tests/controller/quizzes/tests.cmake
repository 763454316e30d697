pexa_add_test(NAME tst_quizattempt SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizattempt.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
pexa_add_test(NAME tst_quizhelp SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizhelp.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
pexa_add_test(NAME tst_quizreview SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizreview.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
