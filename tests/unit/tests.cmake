pexa_add_test(NAME tst_registry SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_registry.cpp LABELS unit)
pexa_add_test(NAME tst_storage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_storage.cpp LABELS unit)
pexa_add_test(NAME tst_constans SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_constans.cpp LABELS unit)
