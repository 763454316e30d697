pexa_add_test(NAME tst_levelselection SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_levelselection.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
pexa_add_test(NAME tst_drawerrequests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_drawerrequests.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
pexa_add_test(NAME tst_account SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_account.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
