pexa_add_test(NAME tst_livestream SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_livestream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeStreamClient.h LIBS pexa_live_stream LABELS controller DEVSERVER)
pexa_add_test(NAME tst_liveingest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_liveingest.cpp
    LIBS pexa_live_stream LABELS controller DEVSERVER TIMEOUT 180)
