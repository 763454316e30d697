pexa_add_test(NAME tst_placeholder SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_placeholder.cpp LABELS pages DEVSERVER LANG)
