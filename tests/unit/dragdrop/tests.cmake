pexa_add_test(NAME tst_dragdropgroups SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dragdropgroups.cpp LABELS unit)
