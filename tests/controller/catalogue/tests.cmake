pexa_add_test(NAME tst_catalogue SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_catalogue.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
