pexa_add_test(NAME tst_course SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_course.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
