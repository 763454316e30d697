pexa_add_test(NAME tst_signinpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signinpages.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 240)
