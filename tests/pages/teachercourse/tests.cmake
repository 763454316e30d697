pexa_add_test(NAME tst_teachercoursepages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_teachercoursepages.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
