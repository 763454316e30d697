pexa_add_test(NAME tst_cataloguemarks SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cataloguemarks.cpp LABELS pages
    DEVSERVER LANG TIMEOUT 240)
