find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
pexa_add_test(NAME tst_quizpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizpage.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 240)
pexa_add_test(NAME tst_quizreviewpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizreviewpages.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 240)
pexa_add_test(NAME tst_quizscorepages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizscorepages.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 240)
pexa_add_test(NAME tst_quizentry SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizentry.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 300)
target_compile_definitions(tst_quizentry PRIVATE PEXA_QUIZ_LECTURE_HOST="${CMAKE_CURRENT_LIST_DIR}/QuizLectureHost.qml")
