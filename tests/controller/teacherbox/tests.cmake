pexa_add_test(NAME tst_teacherbox SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_teacherbox.cpp
    LABELS controller DEVSERVER TIMEOUT 120)
