find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
pexa_add_test(NAME tst_quizauthorpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizauthorpage.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 240)
