pexa_add_test(NAME tst_profile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_profile.cpp LIBS Qt6::Quick
    LABELS controller DEVSERVER TIMEOUT 240)
