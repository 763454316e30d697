pexa_add_test(NAME tst_teacherbilling SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_teacherbilling.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
