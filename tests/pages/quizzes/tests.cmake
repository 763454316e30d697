find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
pexa_add_test(NAME tst_quizpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizpage.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 240)
pexa_add_test(NAME tst_quizreviewpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizreviewpages.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 240)
