pexa_add_test(NAME tst_notificationrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_notificationrules.cpp LABELS unit)
