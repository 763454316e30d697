pexa_add_test(NAME tst_chatcontroller SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chatcontroller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeVoiceMedia.h LABELS controller DEVSERVER TIMEOUT 180)
pexa_add_test(NAME tst_chatdownload SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chatdownload.cpp
    LABELS controller DEVSERVER TIMEOUT 120)
pexa_add_test(NAME tst_chatteacher SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chatteacher.cpp
    LABELS controller DEVSERVER TIMEOUT 120)
