pexa_add_test(NAME tst_notifications SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_notifications.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
