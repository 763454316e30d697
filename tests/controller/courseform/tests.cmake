pexa_add_test(NAME tst_courseform SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_courseform.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
