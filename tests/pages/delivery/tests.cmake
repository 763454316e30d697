pexa_add_test(NAME tst_deliverypages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_deliverypages.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 240)
pexa_add_test(NAME tst_qrscan SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qrscan.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 240)
