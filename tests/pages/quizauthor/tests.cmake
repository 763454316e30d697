find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
pexa_add_test(NAME tst_insertmath SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_insertmath.cpp LIBS Qt6::WebEngineQuick
    LABELS pages LANG DISPLAY TIMEOUT 180)
