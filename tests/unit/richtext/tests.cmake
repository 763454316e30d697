pexa_add_test(NAME tst_richtextdocument SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_richtextdocument.cpp LABELS unit)
