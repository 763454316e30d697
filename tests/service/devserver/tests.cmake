pexa_add_test(NAME tst_devserver SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_devserver.cpp LABELS service DEVSERVER)
