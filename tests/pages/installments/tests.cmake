pexa_add_test(NAME tst_installmentspage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_installmentspage.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
