pexa_add_test(NAME tst_lecturesections SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lecturesections.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
target_compile_definitions(tst_lecturesections PRIVATE
    PEXA_LECTURE_HOST="${CMAKE_CURRENT_LIST_DIR}/LectureHost.qml"
    PEXA_PLACEHOLDER_HOST="${CMAKE_CURRENT_LIST_DIR}/PlaceholderHost.qml")
