pexa_add_test(NAME tst_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settings.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
