pexa_add_test(NAME tst_filedownload SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filedownload.cpp
    LABELS service DEVSERVER)
