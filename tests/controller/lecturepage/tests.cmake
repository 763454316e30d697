pexa_add_test(NAME tst_detailslecture SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_detailslecture.cpp
    LABELS controller DEVSERVER TIMEOUT 120)
