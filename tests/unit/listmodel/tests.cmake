pexa_add_test(NAME tst_recordlistmodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_recordlistmodel.cpp LABELS unit)
pexa_add_test(NAME tst_totalpaging SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_totalpaging.cpp LABELS unit)
