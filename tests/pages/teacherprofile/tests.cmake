pexa_add_test(NAME tst_teacherprofilepage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_teacherprofilepage.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
