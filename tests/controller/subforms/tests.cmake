pexa_add_test(NAME tst_subforms SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_subforms.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
