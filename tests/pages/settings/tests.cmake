pexa_add_test(NAME tst_settingspages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settingspages.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 240)
