pexa_add_test(NAME tst_attachsheetpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_attachsheetpage.cpp
    LABELS pages LANG TIMEOUT 180)
