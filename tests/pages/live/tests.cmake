pexa_add_test(NAME tst_streamscreen SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_streamscreen.cpp
    LIBS pexa_live_stream LABELS pages DEVSERVER LANG DISPLAY)
target_include_directories(tst_streamscreen PRIVATE ${PROJECT_SOURCE_DIR}/tests/controller/live)
target_compile_definitions(tst_streamscreen PRIVATE PEXA_LIVE_HOST="${CMAKE_CURRENT_LIST_DIR}/LiveHost.qml")
