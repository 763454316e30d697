pexa_add_test(NAME tst_contentsheetspages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_contentsheetspages.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
