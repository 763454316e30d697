pexa_add_test(NAME tst_accessibility SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_accessibility.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 240)
pexa_add_test(NAME tst_readingside SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_readingside.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 240)
