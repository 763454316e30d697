pexa_add_test(NAME tst_notificationcenterpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_notificationcenterpage.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 180)
