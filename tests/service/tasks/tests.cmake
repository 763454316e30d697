pexa_add_test(NAME tst_backgroundtasks SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backgroundtasks.cpp
    LABELS service DEVSERVER TIMEOUT 240)
