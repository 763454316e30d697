pexa_add_test(NAME tst_subcoursepages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_subcoursepages.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
