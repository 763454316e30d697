pexa_add_test(NAME tst_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startup.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
pexa_add_test(NAME tst_account SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_account.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
pexa_add_test(NAME tst_uploadqueue SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_uploadqueue.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
