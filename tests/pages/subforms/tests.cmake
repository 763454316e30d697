pexa_add_test(NAME tst_subformspage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_subformspage.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
