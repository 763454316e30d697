pexa_add_test(NAME tst_chatrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chatrules.cpp LABELS unit)
pexa_add_test(NAME tst_chatteacherrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chatteacherrules.cpp LABELS unit)
