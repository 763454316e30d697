# On the X display: the lecture page plays its video in a web view.
find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
pexa_add_test(NAME tst_coursepagesui SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_coursepagesui.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 300)
