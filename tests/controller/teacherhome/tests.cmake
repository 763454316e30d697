pexa_add_test(NAME tst_teacherhome SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_teacherhome.cpp
    LABELS controller DEVSERVER TIMEOUT 120)
