pexa_add_test(NAME tst_home SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_home.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
pexa_add_test(NAME tst_homepanel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_homepanel.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
pexa_add_test(NAME tst_seeall SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_seeall.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
