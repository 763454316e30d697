pexa_add_test(NAME tst_storypages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_storypages.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 180)
target_compile_definitions(tst_storypages PRIVATE PEXA_STORIES_HOST="${CMAKE_CURRENT_LIST_DIR}/StoriesHost.qml")
find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
pexa_add_test(NAME tst_storylive SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_storylive.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER DISPLAY TIMEOUT 180)
target_compile_definitions(tst_storylive PRIVATE PEXA_STORIES_HOST="${CMAKE_CURRENT_LIST_DIR}/StoriesHost.qml")
