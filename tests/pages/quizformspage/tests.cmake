find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
pexa_add_test(NAME tst_quizformspage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quizformspage.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 240)
