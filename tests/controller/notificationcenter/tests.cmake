pexa_add_test(NAME tst_notificationcenter SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_notificationcenter.cpp
    LABELS controller DEVSERVER)
