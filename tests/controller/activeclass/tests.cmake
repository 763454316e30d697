pexa_add_test(NAME tst_activeclass SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_activeclass.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
