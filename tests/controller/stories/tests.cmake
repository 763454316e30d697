pexa_add_test(NAME tst_storyplayback SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_storyplayback.cpp LABELS controller)
pexa_add_test(NAME tst_storycontents SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_storycontents.cpp
    LABELS controller DEVSERVER)
pexa_add_test(NAME tst_teacherstories SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_teacherstories.cpp LABELS controller)
